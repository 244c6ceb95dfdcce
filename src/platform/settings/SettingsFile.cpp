#include "platform/settings/SettingsFile.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace quorvel::SettingsFile {
namespace {

/// In the order of the alternatives of Settings::Value.
constexpr std::array typeNames = {"bool", "number", "string", "data", "strings", "dataList", "stringMap"};
static_assert(typeNames.size() == std::variant_size_v<Settings::Value>);

QJsonValue toJson(const auto& plain)
{
    return plain;
}

QJsonValue toJson(const QByteArray& data)
{
    return QLatin1String(data.toBase64());
}

template <typename Element>
QJsonValue toJson(const QList<Element>& list)
{
    QJsonArray array;
    for (const Element& element : list)
        array.append(toJson(element));
    return array;
}

QJsonValue toJson(const Settings::StringMap& map)
{
    QJsonObject object;
    for (const auto& [key, text] : map.asKeyValueRange())
        object.insert(key, text);
    return object;
}

// Each of these says whether the JSON value was of the target's type.

bool fromJson(const QJsonValue& json, bool& flag)
{
    flag = json.toBool();
    return json.isBool();
}

bool fromJson(const QJsonValue& json, double& number)
{
    number = json.toDouble();
    return json.isDouble();
}

bool fromJson(const QJsonValue& json, QString& text)
{
    text = json.toString();
    return json.isString();
}

bool fromJson(const QJsonValue& json, QByteArray& data)
{
    data = QByteArray::fromBase64(json.toString().toLatin1());
    return json.isString();
}

template <typename Element>
bool fromJson(const QJsonValue& json, QList<Element>& list)
{
    for (const QJsonValue& element : json.toArray()) {
        if (!fromJson(element, list.emplace_back()))
            return false;
    }
    return json.isArray();
}

bool fromJson(const QJsonValue& json, Settings::StringMap& map)
{
    const QJsonObject object = json.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (!fromJson(entry.value(), map[entry.key()]))
            return false;
    }
    return json.isObject();
}

template <std::size_t type = 0>
std::optional<Settings::Value> typedValue(const QJsonValue& entry)
{
    std::variant_alternative_t<type, Settings::Value> value{};
    if (fromJson(entry[typeNames[type]], value))
        return value;
    if constexpr (type + 1 < typeNames.size())
        return typedValue<type + 1>(entry);
    return std::nullopt;
}

void setAside(const QString& path)
{
    QString newPath = path + ".damaged";
    for (int number = 2; QFileInfo::exists(newPath); ++number)
        newPath = path + ".damaged-" + QString::number(number);
    QFile::rename(path, newPath);
}

} // namespace

Settings::Values read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    const auto document = QJsonDocument::fromJson(file.open(QIODevice::ReadOnly) ? file.readAll() : "");
    if (!document.isObject()) {
        setAside(path);
        return {};
    }

    Settings::Values values;
    const QJsonObject entries = document.object();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (const auto value = typedValue(entry.value()))
            values.insert(entry.key(), *value);
    }
    return values;
}

void write(const QString& path, const Settings::Values& values)
{
    QJsonObject entries;
    for (const auto& [key, value] : values.asKeyValueRange()) {
        const QJsonValue json = std::visit([](const auto& typed) { return toJson(typed); }, value);
        entries.insert(key, QJsonObject{{typeNames[value.index()], json}});
    }
    QDir().mkpath(QFileInfo(path).path());
    writeAtomically(path, QJsonDocument(entries).toJson(), Readers::ownerOnly);
}

} // namespace quorvel::SettingsFile
