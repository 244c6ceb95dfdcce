/*
 * Keeps child processes in one process group led by a shell, so that a signal to the group reaches
 * them and the descendants that stay in it. The destructor sends SIGTERM, allows the members a
 * shared two seconds, then sends SIGKILL. If this process dies first, the shell's read ends with
 * its pipe and the script sends the same signals.
 */
#include "support/ProcessGroup.h"

#include "platform/Error.h"

#include <QDeadlineTimer>

#include <csignal>
#include <unistd.h>

namespace quorvel::test {
namespace {

/// Asked first, so that servers remove their sockets.
constexpr std::chrono::seconds timeToQuit(2);

} // namespace

ProcessGroup::ProcessGroup()
{
    // The shell ignores TERM so that it survives its own signal and can still send KILL.
    const QString script = "trap '' TERM; read line; kill -TERM 0; sleep %1; kill -KILL 0";
    m_guard.setChildProcessModifier([] { setpgid(0, 0); });
    m_guard.start("sh", {"-c", script.arg(timeToQuit.count())});
    if (!m_guard.waitForStarted(-1))
        throw Error("sh: " + m_guard.errorString());
}

ProcessGroup::~ProcessGroup()
{
    const auto group = static_cast<pid_t>(m_guard.processId());
    if (group == 0)
        return;

    kill(-group, SIGTERM);
    const QDeadlineTimer deadline(timeToQuit);
    // All members share one deadline, so many slow ones take no longer than one.
    for (const auto& member : m_members)
        member->waitForFinished(static_cast<int>(deadline.remainingTime()));

    kill(-group, SIGKILL);
    for (const auto& member : m_members)
        member->waitForFinished();
    m_guard.waitForFinished();
}

QProcess& ProcessGroup::add()
{
    QProcess& member = *m_members.emplace_back(std::make_unique<QProcess>());
    // Runs in the child before the program does, so whatever the program starts is born in the
    // group.
    member.setChildProcessModifier([group = static_cast<pid_t>(m_guard.processId())] { setpgid(0, group); });
    return member;
}

QProcess& ProcessGroup::start(const QString& program, const QStringList& arguments,
                              QProcessEnvironment environment, const QMap<QString, QString>& extra,
                              const QString& folder)
{
    for (const auto& [name, value] : extra.asKeyValueRange())
        environment.insert(name, value);
    QProcess& process = add();
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        throw Error(program + ": " + process.errorString());
    return process;
}

} // namespace quorvel::test
