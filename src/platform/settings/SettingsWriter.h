#pragma once

#include "platform/settings/Settings.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorvel {

/// Brings settings to the disk on a thread of its own. Of a burst of changes only the last state is written.
class SettingsWriter {
public:
    explicit SettingsWriter(const QString& path);
    ~SettingsWriter();

    /// Returns at once.
    void write(const Settings::Values& values);
    /// Returns once the latest values are on the disk, or have failed to get there.
    void flush();

private:
    void run(const std::stop_token& stop);

    const QString m_path;

    std::mutex m_fileMutex; ///< held through a whole save, so that an older state never replaces a newer one
    quint64 m_savedVersion = 0;

    std::mutex m_latestMutex;
    std::condition_variable_any m_latestChanged;
    Settings::Values m_latest;
    quint64 m_latestVersion = 0;

    std::jthread m_thread;
};

} // namespace quorvel
