/*
 * Holds the settings in memory and hands a full set of values to the writer after each change that
 * may be saved. A file that could not all be read is first kept under another name, since the next
 * save replaces it. If keeping it fails, changes still apply and are announced, but are not handed
 * to the writer.
 */
#include "platform/settings/Settings.h"

#include "platform/settings/SettingsFile.h"
#include "platform/settings/SettingsWriter.h"

#include "platform/Error.h"

#include <QLoggingCategory>
#include <QStandardPaths>

namespace quorvel {
namespace {

Q_LOGGING_CATEGORY(settingsLog, "quorvel.settings", QtWarningMsg)

} // namespace

Settings& Settings::shared()
{
    static auto* const settings = new Settings(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quorvel/settings.json");
    return *settings;
}

Settings::Settings(const QString& path)
    : m_path(path)
    , m_writer(std::make_unique<SettingsWriter>(path))
{
    SettingsFile::Contents contents = SettingsFile::read(path);
    m_values = std::move(contents.values);
    m_asRead = std::move(contents.asRead);
    if (!contents.isWhole)
        keepAsRead();
}

// Defined here because destroying m_writer needs the complete SettingsWriter type.
Settings::~Settings() = default;

void Settings::set(const QString& key, Value value)
{
    const auto found = m_values.constFind(key);
    // Setting an equal value neither saves nor emits a signal.
    if (found != m_values.cend() && *found == value)
        return;
    m_values[key] = std::move(value);
    if (m_unreadable != Unreadable::notSaved)
        m_writer->write(m_values);
    Q_EMIT changed(key);
}

void Settings::setAsideUnusable(const QString& key)
{
    if (!m_values.contains(key))
        return;
    // Without the file's bytes, the value was not read from it but set since.
    if (m_asRead)
        keepAsRead();
    m_values.remove(key);
    if (m_unreadable != Unreadable::notSaved)
        m_writer->write(m_values);
}

void Settings::keepAsRead()
{
    // The file is kept at most once per store; after a failure, too, this is not tried again.
    if (m_unreadable != Unreadable::none)
        return;
    try {
        // This must come before the write below, which replaces the file.
        m_keptCopy = SettingsFile::keepAside(m_path, m_asRead);
        m_unreadable = Unreadable::keptAside;
        m_asRead.reset();
        // Replaced by what could be read, the file has nothing left to keep at the next start.
        m_writer->write(m_values);
    } catch (const Error& error) {
        qCWarning(settingsLog, "couldn't keep %s: %s", qUtf8Printable(m_path), error.what());
        m_unreadable = Unreadable::notSaved;
    }
    Q_EMIT unreadableFound();
}

void Settings::flush()
{
    m_writer->flush();
}

} // namespace quorvel
