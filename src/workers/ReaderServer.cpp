#include "workers/ReaderServer.h"

#include "platform/Error.h"
#include "platform/sandbox/Sandbox.h"

#include <QFile>

#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quorvel {
namespace {

/// The server's end of its channel.
constexpr int channelDescriptor = 3;
/// Forking a reader takes milliseconds; a server that takes this long is stuck.
constexpr timeval answerLimit{.tv_sec = 10, .tv_usec = 0};
/// How often the server looks for readers that Quorvel has killed, to reap them.
constexpr int reapIntervalMilliseconds = 100;
/// Readers that the server keeps forked ahead, so that Quorvel waits for no fork.
constexpr size_t spareReaders = 1;

/// What the server inherits: ours, less what would tie it to the desktop or change what it runs, such as
/// libraries to load first (which may start threads before it can be confined) or the C library's tunings.
std::vector<QByteArray> readerEnvironment()
{
    std::vector<QByteArray> variables;
    for (char** variable = environ; *variable; ++variable) {
        const QByteArrayView entry(*variable);
        if (entry.startsWith("QT_QPA_PLATFORM") || entry.startsWith("QT_PLUGIN_PATH=")
            || entry.startsWith("DISPLAY=") || entry.startsWith("WAYLAND_DISPLAY=")
            || entry.startsWith("DBUS_SESSION_BUS_ADDRESS=") || entry.startsWith("LD_")
            || entry.startsWith("GLIBC_TUNABLES=") || entry.startsWith("MALLOC_"))
            continue;
        variables.emplace_back(entry.toByteArray());
    }
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    return variables;
}

/// What posix_spawn() takes: the strings' data, then a null.
std::vector<char*> pointersTo(std::vector<QByteArray>& strings)
{
    std::vector<char*> pointers;
    for (QByteArray& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Runs work on a thread that lasts as long as this process, and waits for it. The kernel kills the server
/// when the thread that started it ends, which must be when Quorvel does, not when a pool's thread does.
void onLastingThread(const std::function<void()>& work)
{
    struct Lasting {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::function<void()>> waiting;
        std::thread thread{[this] {
            for (;;) {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return !waiting.empty(); });
                const std::function<void()> next = std::move(waiting.front());
                waiting.pop_front();
                lock.unlock();
                next();
            }
        }};
    };
    // Never destroyed: its thread must outlive every other.
    static auto* const lasting = new Lasting;

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    {
        const std::scoped_lock lock(lasting->mutex);
        lasting->waiting.emplace_back([&] {
            work();
            const std::scoped_lock doneLock(mutex);
            done = true;
            finished.notify_one();
        });
    }
    lasting->changed.notify_one();
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
}

/// A reader forked ahead of need, which waits for its channel.
struct Spare {
    pid_t pid = -1;
    int handover = -1; ///< where its channel is sent
};

/// Keeps readers forked ahead, and gives one a channel as each arrives from Quorvel. Returns only in such a
/// reader, with the socket from which its channel will come. Ends when Quorvel's channel closes; the
/// readers then die with this process.
int forkReaders(int channel)
{
    const pid_t server = getpid();
    // Quorvel signals its readers by their process ids, so each is reaped only once Quorvel says that it
    // no longer will: till then, no other process can be given that id.
    std::set<pid_t> started;
    std::set<pid_t> forgotten;
    std::deque<Spare> spares;
    // Forks one; in the new reader, gives the socket of its handover.
    const auto forkSpare = [&]() -> std::optional<int> {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
            return std::nullopt;
        const pid_t reader = fork();
        if (reader == 0) {
            // It must not outlive this process, which may have gone already, nor hold what it holds.
            if (!Sandbox::dieWithParent() || getppid() != server)
                _exit(1);
            close(channel);
            close(ends[0]);
            for (const Spare& spare : spares)
                close(spare.handover);
            // It stays in this process's session, which has no terminal; its filter lets it signal no
            // other process of the session.
            return ends[1];
        }
        close(ends[1]);
        if (reader < 0)
            close(ends[0]);
        else
            spares.push_back({reader, ends[0]});
        return std::nullopt;
    };

    for (;;) {
        std::erase_if(forgotten, [&](pid_t pid) {
            if (waitpid(pid, nullptr, WNOHANG) == 0)
                return false;
            started.erase(pid);
            return true;
        });
        // Spares are forked while Quorvel asks for nothing, so that it waits for none.
        const bool wanting = spares.size() < spareReaders;
        pollfd watched{channel, POLLIN, 0};
        const int ready = poll(&watched, 1, wanting ? 0 : forgotten.empty() ? -1 : reapIntervalMilliseconds);
        if (ready < 0 && errno != EINTR)
            _exit(1);
        if (ready == 0 && wanting) {
            if (const std::optional<int> handover = forkSpare())
                return *handover;
        }
        if (ready <= 0)
            continue;

        int descriptor = -1;
        const std::optional<ReaderServer::Request> request = ReaderServer::receive(channel, descriptor);
        if (!request)
            _exit(0);
        if (request->kind == ReaderServer::Request::forget) {
            if (started.contains(request->pid))
                forgotten.insert(request->pid);
        } else if (request->kind == ReaderServer::Request::start && descriptor >= 0) {
            if (spares.empty()) {
                if (const std::optional<int> handover = forkSpare())
                    return *handover;
            }
            qint32 answer = -1;
            if (!spares.empty()) {
                const Spare spare = spares.front();
                spares.pop_front();
                if (ReaderServer::send(spare.handover, {.kind = ReaderServer::Request::start}, descriptor)) {
                    started.insert(spare.pid);
                    answer = spare.pid;
                } else {
                    kill(spare.pid, SIGKILL);
                    waitpid(spare.pid, nullptr, 0);
                }
                close(spare.handover);
            }
            [[maybe_unused]] const auto sent = ::send(channel, &answer, sizeof answer, MSG_NOSIGNAL);
        }
        if (descriptor >= 0)
            close(descriptor);
    }
}

/// In a spare reader: waits for its channel and puts it in place.
void takeChannel(int handover, int channel)
{
    int descriptor = -1;
    const std::optional<ReaderServer::Request> request = ReaderServer::receive(handover, descriptor);
    if (!request || request->kind != ReaderServer::Request::start || descriptor < 0)
        _exit(0);
    // It may have come as that very descriptor, which was free.
    if (descriptor != channel) {
        dup2(descriptor, channel);
        close(descriptor);
    }
    close(handover);
}

void reapInBackground(pid_t pid)
{
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }).detach();
}

} // namespace

void ReaderServer::serve(int channel, const std::function<void()>& whileWaiting)
{
    const int handover = forkReaders(channel);
    if (whileWaiting)
        whileWaiting();
    takeChannel(handover, channel);
}

bool ReaderServer::send(int socket, Request request, int descriptor, Waiting waiting)
{
    iovec part{&request, sizeof request};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    if (descriptor >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* const attached = CMSG_FIRSTHDR(&message);
        attached->cmsg_level = SOL_SOCKET;
        attached->cmsg_type = SCM_RIGHTS;
        attached->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(attached), &descriptor, sizeof(int));
    }
    ssize_t sent = -1;
    do {
        sent = sendmsg(socket, &message, MSG_NOSIGNAL | (waiting == Waiting::never ? MSG_DONTWAIT : 0));
    } while (sent < 0 && errno == EINTR);
    return sent == sizeof request;
}

std::optional<ReaderServer::Request> ReaderServer::receive(int socket, int& descriptor)
{
    descriptor = -1;
    Request request;
    iovec part{&request, sizeof request};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t received = -1;
    do {
        received = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (received < 0 && errno == EINTR);
    for (cmsghdr* attached = CMSG_FIRSTHDR(&message); attached; attached = CMSG_NXTHDR(&message, attached)) {
        if (attached->cmsg_level != SOL_SOCKET || attached->cmsg_type != SCM_RIGHTS)
            continue;
        const size_t count = (attached->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t index = 0; index < count; ++index) {
            int file = -1;
            std::memcpy(&file, CMSG_DATA(attached) + index * sizeof(int), sizeof(int));
            if (descriptor < 0)
                descriptor = file;
            else
                close(file);
        }
    }
    if (received != sizeof request || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC))) {
        if (descriptor >= 0)
            close(descriptor);
        descriptor = -1;
        return std::nullopt;
    }
    return request;
}

ReaderServer::ReaderServer(const QString& program, const QStringList& arguments)
    : m_program(program)
    , m_arguments(arguments)
{
    const std::scoped_lock lock(m_forkers[0].mutex);
    launch(m_forkers[0]);
}

ReaderServer::~ReaderServer()
{
    for (Forker& forker : m_forkers) {
        const std::scoped_lock lock(forker.mutex);
        end(forker);
    }
}

void ReaderServer::launch(Forker& forker)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        throw Error("Couldn't start the reader: " + QString::fromLocal8Bit(strerror(errno)));

    std::vector<QByteArray> argumentBytes{QFile::encodeName(m_program)};
    for (const QString& argument : m_arguments)
        argumentBytes.push_back(argument.toUtf8());
    std::vector<QByteArray> environment = readerEnvironment();
    std::vector<char*> argv = pointersTo(argumentBytes);
    std::vector<char*> envp = pointersTo(environment);

    // Nothing of ours but its channel: not the terminal, nor what libraries opened without closing on start.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], channelDescriptor);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, channelDescriptor + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    int spawned = 0;
    onLastingThread([&] {
        spawned = posix_spawn(&forker.pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    });
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[1]);
    if (spawned != 0) {
        forker.pid = -1;
        close(ends[0]);
        throw Error("Couldn't start the reader: " + QString::fromLocal8Bit(strerror(spawned)));
    }
    forker.socket = ends[0];
    setsockopt(forker.socket, SOL_SOCKET, SO_RCVTIMEO, &answerLimit, sizeof answerLimit);
    setsockopt(forker.socket, SOL_SOCKET, SO_SNDTIMEO, &answerLimit, sizeof answerLimit);
}

void ReaderServer::end(Forker& forker)
{
    if (forker.pid < 0)
        return;
    kill(forker.pid, SIGKILL);
    close(forker.socket);
    reapInBackground(forker.pid);
    forker.pid = -1;
    forker.socket = -1;
}

std::optional<ReaderServer::Started> ReaderServer::tryStart(Forker& forker)
{
    if (forker.pid < 0)
        launch(forker);
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw Error("Couldn't start the reader: " + QString::fromLocal8Bit(strerror(errno)));
    const bool sent = send(forker.socket, {.kind = Request::start}, ends[1]);
    close(ends[1]);
    qint32 pid = -1;
    const bool answered = sent && recv(forker.socket, &pid, sizeof pid, 0) == sizeof pid && pid > 0;
    if (!answered) {
        close(ends[0]);
        return std::nullopt;
    }
    return Started{.pid = pid, .socket = ends[0]};
}

ReaderServer::Started ReaderServer::start()
{
    // The first that is free, or else the next in turn.
    for (int index = 0; index < forkerCount; ++index) {
        const std::unique_lock lock(m_forkers[index].mutex, std::try_to_lock);
        if (lock.owns_lock())
            return startWith(index);
    }
    const int index = int(m_next++ % forkerCount);
    const std::scoped_lock lock(m_forkers[index].mutex);
    return startWith(index);
}

ReaderServer::Started ReaderServer::startWith(int index)
{
    Forker& forker = m_forkers[index];
    std::optional<Started> started = tryStart(forker);
    if (!started) {
        // Ended meanwhile, or stuck: a new server, once.
        end(forker);
        started = tryStart(forker);
    }
    if (!started) {
        end(forker);
        throw Error("Couldn't start the reader.");
    }
    started->forker = index;
    return *started;
}

void ReaderServer::forget(const Started& reader)
{
    Forker& forker = m_forkers[reader.forker];
    const std::scoped_lock lock(forker.mutex);
    if (forker.socket >= 0)
        // A reader that is not reaped keeps only its process id, while a wait here would keep a thread.
        send(forker.socket, {.kind = Request::forget, .pid = reader.pid}, -1, Waiting::never);
}

} // namespace quorvel
