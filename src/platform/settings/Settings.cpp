#include "platform/settings/Settings.h"

#include "platform/settings/SettingsFile.h"
#include "platform/settings/SettingsWriter.h"

#include <QStandardPaths>

namespace quorvel {

Settings& Settings::shared()
{
    static auto* const settings = new Settings(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quorvel/settings.json");
    return *settings;
}

Settings::Settings(const QString& path)
    : m_values(SettingsFile::read(path))
    , m_writer(std::make_unique<SettingsWriter>(path))
{
}

Settings::~Settings() = default;

void Settings::set(const QString& key, Value value)
{
    const auto found = m_values.constFind(key);
    if (found != m_values.cend() && *found == value)
        return;
    m_values[key] = std::move(value);
    m_writer->write(m_values);
    Q_EMIT changed(key);
}

void Settings::flush()
{
    m_writer->flush();
}

} // namespace quorvel
