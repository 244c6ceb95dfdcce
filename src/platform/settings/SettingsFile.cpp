/*
 * Converts settings to and from JSON by overloads of toJson() and fromJson(), one set for each
 * direction. Writing wraps each value in an object whose one key names its type; reading takes
 * that form back, or else infers a type from the shape of the JSON. An entry that fits neither way
 * is dropped and marks the contents as not whole, which tells the caller to keep the old file with
 * keepAside() before it saves.
 */
#include "platform/settings/SettingsFile.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace quorvel::SettingsFile {
namespace {

/// In the order of the alternatives of Settings::Value.
constexpr std::array typeNames = {"bool", "number", "string", "data", "strings", "dataList", "stringMap"};
// This catches a missing name but not a wrong order, which would store values under another type's
// name.
static_assert(typeNames.size() == std::variant_size_v<Settings::Value>);

// Serves bool, double and QString, which QJsonValue takes directly; the overloads below are
// preferred for their own types.
QJsonValue toJson(const auto& plain)
{
    return plain;
}

QJsonValue toJson(const QByteArray& data)
{
    return QLatin1String(data.toBase64());
}

// The overloads for elements must stand above this template, as names declared after it are not
// found for Qt's types. The same holds for the fromJson() template.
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
    // Only the JSON type decides the result: any string counts as data, whatever the decoding
    // makes of it.
    data = QByteArray::fromBase64(json.toString().toLatin1());
    return json.isString();
}

template <typename Element>
bool fromJson(const QJsonValue& json, QList<Element>& list)
{
    for (const QJsonValue& element : json.toArray()) {
        // Each element is read straight into its new place, so a failure leaves the list partly
        // filled and the caller must discard it. An empty array succeeds.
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

// Tries the types in turn. For {"number": 0.5}, the key "bool" is absent and fails, then "number"
// gives 0.5. For {"number": "x"} every type fails, and the result is empty.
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

/// Whether the entry has the form that write() gives it: an object with a type's name as its one key.
bool isTyped(const QJsonValue& entry)
{
    // A handwritten {"string": "x"} therefore counts as a typed string and not as a map with one
    // entry.
    return entry.isObject() && entry.toObject().size() == 1
        && std::ranges::find(typeNames, entry.toObject().begin().key()) != typeNames.end();
}

/// A value as someone may write it by hand.
std::optional<Settings::Value> plainValue(const QJsonValue& entry)
{
    switch (entry.type()) {
    case QJsonValue::Bool:
        return entry.toBool();
    case QJsonValue::Double:
        return entry.toDouble();
    case QJsonValue::String:
        return entry.toString();
    case QJsonValue::Array:
    case QJsonValue::Object:
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return std::nullopt;
    }
    // The narrower types go first: ["a", "b"] becomes a string list, while ["a", 1] fails at the 1
    // and ends up below as the data ["a",1]. An empty array or object becomes an empty list or
    // map.
    if (QStringList texts; entry.isArray() && fromJson(entry, texts))
        return texts;
    if (Settings::StringMap map; entry.isObject() && fromJson(entry, map))
        return map;
    // Such as the word lists or the match options, which are kept as their JSON.
    const QJsonDocument json
        = entry.isArray() ? QJsonDocument(entry.toArray()) : QJsonDocument(entry.toObject());
    return json.toJson(QJsonDocument::Compact);
}

} // namespace

Contents read(const QString& path)
{
    QFile file(path);
    // No file is the normal first start, so the contents count as whole and nothing has to be
    // kept.
    if (!file.exists())
        return {};
    Contents contents{.isWhole = false};
    if (file.open(QIODevice::ReadOnly))
        contents.asRead = file.readAll();
    // A file that cannot be opened and one whose JSON is broken both end here with isWhole false;
    // only the second has its bytes in asRead.
    const auto document = QJsonDocument::fromJson(contents.asRead.value_or(""));
    if (!document.isObject())
        return contents;

    contents.isWhole = true;
    const QJsonObject entries = document.object();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        const auto value = isTyped(entry.value()) ? typedValue(entry.value()) : plainValue(entry.value());
        if (value)
            contents.values.insert(entry.key(), *value);
        else
            contents.isWhole = false;
    }
    return contents;
}

void write(const QString& path, const Settings::Values& values)
{
    QJsonObject entries;
    for (const auto& [key, value] : values.asKeyValueRange()) {
        const QJsonValue json = std::visit([](const auto& typed) { return toJson(typed); }, value);
        // A double is alternative 1, so 0.5 is stored as {"number": 0.5}.
        entries.insert(key, QJsonObject{{typeNames[value.index()], json}});
    }
    QDir().mkpath(QFileInfo(path).path());
    writeAtomically(path, QJsonDocument(entries).toJson(), Readers::ownerOnly);
}

QString keepAside(const QString& path, const std::optional<QByteArray>& asRead)
{
    const QFileInfo file(path);
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    const QString suffix = file.suffix().isEmpty() ? QString() : '.' + file.suffix();
    // The first attempt has no number; the second for settings.json gives "settings (unreadable
    // 2026-12-30, 2).json".
    const auto nameFor = [&](int attempt) {
        const QString number = attempt > 1 ? ", " + QString::number(attempt) : QString();
        return file.completeBaseName() + " (unreadable " + date + number + ')' + suffix;
    };
    if (asRead)
        return createAtomically(file.path(), *asRead, nameFor, Readers::ownerOnly);

    QFile unopened(path);
    for (int attempt = 1;; ++attempt) {
        const QString keptPath = file.path() + '/' + nameFor(attempt);
        // QFile::rename() does not overwrite, so a taken name leads to the next number. Any other
        // failure is thrown, or the loop would not end.
        if (unopened.rename(keptPath))
            return keptPath;
        if (!QFileInfo::exists(keptPath))
            throw Error(unopened.errorString());
    }
}

} // namespace quorvel::SettingsFile
