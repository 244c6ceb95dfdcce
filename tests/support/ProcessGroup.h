#pragma once

#include <QMap>
#include <QProcess>

#include <memory>
#include <vector>

namespace quorvel::test {

/// Programs that end together, with their descendants: when this object goes, or when this process dies.
class ProcessGroup {
public:
    ProcessGroup();
    ~ProcessGroup();

    /// A process that is yet to be set up and started. The group owns it.
    QProcess& add();
    /// Starts a member in `folder` with `environment` and, over it, `extra`. Throws an Error when it cannot.
    QProcess& start(const QString& program, const QStringList& arguments, QProcessEnvironment environment,
                    const QMap<QString, QString>& extra, const QString& folder);

private:
    QProcess m_guard; ///< leads the group, and ends it when the pipe from this process closes
    std::vector<std::unique_ptr<QProcess>> m_members;
};

} // namespace quorvel::test
