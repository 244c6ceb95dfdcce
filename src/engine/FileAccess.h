#pragma once

#include <QSet>
#include <QString>

#include <functional>

namespace quorvel {

/// The documents to which a sandbox has granted access, so that each grant is ended exactly once.
/// For the main thread only.
class FileAccess {
public:
    /// Left empty where, as on Linux, ordinary permissions decide and nothing is granted file by file.
    struct Sandbox {
        std::function<bool(const QString& path)> grant;
        std::function<void(const QString& path)> revoke;
    };

    FileAccess() = default;
    explicit FileAccess(Sandbox sandbox);

    static bool isSandboxed();

    void start(const QString& path);
    void stop(const QString& path);

private:
    Sandbox m_sandbox;
    QSet<QString> m_open;
};

} // namespace quorvel
