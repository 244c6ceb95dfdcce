#include "platform/web/BrowserProcess.h"

#include "platform/Error.h"

#include <QFile>
#include <QStandardPaths>
#include <QThreadPool>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace quorvel {
namespace {

// Where --remote-debugging-pipe expects its two ends.
constexpr int commandDescriptor = 3;
constexpr int replyDescriptor = 4;

// A killed process cannot clean up after itself, so a shell does it. Its standard input is the lifeline:
// nothing is ever written there, and the system closes it however Quorvel ends. The browser leads a process
// group, which takes its helpers down with it.
constexpr auto supervisorScript = R"(
profile=$(mktemp -d -t quorvel-browser.XXXXXX) || exit
trap : HUP TERM
TMPDIR=$profile setsid "$@" --user-data-dir="$profile" &
browser=$!
exec 3<&- 4<&-
read -r _
kill -s KILL -- "$browser" "-$browser"
wait
rm -rf -- "$profile" || { sleep 1; rm -rf -- "$profile"; }
)";

QString installedBrowser()
{
    for (const char* name :
         {"chromium-headless-shell", "chrome-headless-shell", "chromium", "chromium-browser", "google-chrome",
          "google-chrome-stable", "microsoft-edge", "brave-browser"}) {
        if (QString path = QStandardPaths::findExecutable(name); !path.isEmpty())
            return path;
    }
    throw Error("Quorvel needs Chromium to load web pages. Install the package chromium-headless-shell.");
}

QByteArrayList supervisorCommand()
{
    QByteArrayList command{"/bin/sh",
                           "-c",
                           supervisorScript,
                           "quorvel-browser",
                           QFile::encodeName(installedBrowser()),
                           "--headless",
                           "--remote-debugging-pipe",
                           "--no-first-run",
                           "--disable-background-networking",
                           "--disable-component-update",
                           "--disable-sync",
                           "--disable-extensions",
                           "--disable-gpu",
                           "--password-store=basic",
                           "--block-new-web-contents",
                           "--hide-scrollbars",
                           "--mute-audio"};
    // Chromium refuses to run its sandbox as root.
    if (geteuid() == 0)
        command.append("--no-sandbox");
    return command;
}

/// Gives 0 or the system's error number.
int spawn(pid_t& process, QByteArrayList command, int lifeline, int socket)
{
    std::vector<char*> arguments;
    for (QByteArray& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, lifeline, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, socket, commandDescriptor);
    posix_spawn_file_actions_adddup2(&files, commandDescriptor, replyDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&files, replyDescriptor + 1);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);

    // In a session of its own, the supervisor outlives a Ctrl+C in Quorvel's terminal.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    const int failure = posix_spawn(&process, arguments[0], &files, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return failure;
}

} // namespace

BrowserProcess::BrowserProcess()
{
    const QByteArrayList command = supervisorCommand();

    int lifeline[] = {-1, -1};
    int sockets[] = {-1, -1};
    const bool opened
        = pipe2(lifeline, O_CLOEXEC) == 0 && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) == 0;
    const int failure = opened ? spawn(m_supervisor, command, lifeline[0], sockets[0]) : errno;
    close(lifeline[0]);
    close(sockets[0]);
    m_lifeline = lifeline[1];
    m_socket = sockets[1];

    if (failure != 0) {
        close(m_lifeline);
        close(m_socket);
        throw Error("The browser that loads the page couldn’t be started: " + qt_error_string(failure));
    }
}

BrowserProcess::~BrowserProcess()
{
    close(m_lifeline);
    close(m_socket);
    QThreadPool::globalInstance()->start([supervisor = m_supervisor] { waitpid(supervisor, nullptr, 0); });
}

} // namespace quorvel
