/*
 * Saves settings on a thread of its own, so that a caller of write() does not wait for the disk.
 * write() stores the newest values and raises a version number; the thread wakes, lets a burst of
 * changes gather and calls flush(), which others may call too.
 */
#include "platform/settings/SettingsWriter.h"

#include "platform/Error.h"
#include "platform/settings/SettingsFile.h"

#include <QLoggingCategory>

namespace quorvel {
namespace {

Q_LOGGING_CATEGORY(settingsLog, "quorvel.settings", QtWarningMsg)

/// Leaves most of the promised half second to the write itself.
constexpr std::chrono::milliseconds burstLength(200);

} // namespace

SettingsWriter::SettingsWriter(const QString& path)
    : m_path(path)
    , m_thread([this](const std::stop_token& stop) { run(stop); })
{
}

SettingsWriter::~SettingsWriter()
{
    flush();
}

void SettingsWriter::write(const Settings::Values& values)
{
    const std::lock_guard lock(m_latestMutex);
    m_latest = values;
    ++m_latestVersion;
    m_latestChanged.notify_one();
}

void SettingsWriter::flush()
{
    // Held throughout the save, so that an older set of values cannot land after a newer one; it
    // is taken before m_latestMutex.
    const std::lock_guard fileLock(m_fileMutex);
    std::unique_lock latestLock(m_latestMutex);
    const Settings::Values values = m_latest;
    const quint64 version = m_latestVersion;
    latestLock.unlock();

    if (version == m_savedVersion)
        return;
    try {
        SettingsFile::write(m_path, values);
        // Left unchanged by a failure, so that a later flush() tries again.
        m_savedVersion = version;
    } catch (const Error& error) {
        qCWarning(settingsLog, "couldn't save %s: %s", qUtf8Printable(m_path), error.what());
    }
}

void SettingsWriter::run(const std::stop_token& stop)
{
    quint64 seenVersion = 0;
    std::unique_lock lock(m_latestMutex);
    while (m_latestChanged.wait(lock, stop, [&] { return m_latestVersion != seenVersion; })) {
        // Changes at 0, 50 and 150 ms lead to one save at 200 ms; a stop request cuts the wait
        // short.
        m_latestChanged.wait_for(lock, stop, burstLength, [] { return false; });
        seenVersion = m_latestVersion;
        // flush() locks this mutex itself.
        lock.unlock();
        flush();
        lock.lock();
    }
}

} // namespace quorvel
