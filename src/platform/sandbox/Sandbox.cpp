#include "platform/sandbox/Sandbox.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/ioprio.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorvel::Sandbox {
namespace {

// Older kernel headers name fewer rights; the kernel tells which ones it knows.
constexpr quint64 accessBit(int bit)
{
    return quint64{1} << bit;
}
constexpr quint64 readFile = accessBit(2);
constexpr quint64 readDirectory = accessBit(3);
constexpr int firstVersionRights = 13;
constexpr quint64 refer = accessBit(13);            // version 2
constexpr quint64 truncate = accessBit(14);         // version 3
constexpr quint64 ioctlDevice = accessBit(15);      // version 5
constexpr quint64 tcpBindAndConnect = 0b11;         // version 4
constexpr quint64 abstractSocketsAndSignals = 0b11; // version 6

struct RulesetAttributes {
    quint64 handledFileAccess = 0;
    quint64 handledNetworkAccess = 0;
    quint64 scoped = 0;
};

struct PathRule {
    quint64 allowedAccess = 0;
    qint32 parent = -1;
} __attribute__((packed));

int landlockVersion()
{
    const long version = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : int(version);
}

/// Allows reading beneath each path; denies every other access that the kernel can tell apart.
void restrictFiles(int version, const QStringList& readable)
{
    RulesetAttributes attributes;
    attributes.handledFileAccess = accessBit(firstVersionRights) - 1;
    if (version >= 2)
        attributes.handledFileAccess |= refer;
    if (version >= 3)
        attributes.handledFileAccess |= truncate;
    if (version >= 5)
        attributes.handledFileAccess |= ioctlDevice;
    size_t size = sizeof attributes.handledFileAccess;
    if (version >= 4) {
        attributes.handledNetworkAccess = tcpBindAndConnect;
        size = offsetof(RulesetAttributes, scoped);
    }
    if (version >= 6) {
        attributes.scoped = abstractSocketsAndSignals;
        size = sizeof attributes;
    }

    const int ruleset = int(syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
    if (ruleset < 0)
        throw Error("The reader's file rules could not be made.");
    for (const QString& path : readable) {
        PathRule rule;
        rule.parent = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
        if (rule.parent < 0)
            continue;
        struct stat status {};
        fstat(rule.parent, &status);
        rule.allowedAccess = S_ISDIR(status.st_mode) ? readFile | readDirectory : readFile;
        syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
        close(rule.parent);
    }
    const long restricted = syscall(SYS_landlock_restrict_self, ruleset, 0);
    close(ruleset);
    if (restricted != 0)
        throw Error("The reader's file rules could not be applied.");
}

/// The rules of one filter, which the kernel adds to those that the process has already.
class Filter {
public:
    Filter()
        : m_filter(seccomp_init(SCMP_ACT_ALLOW))
    {
        if (!m_filter)
            throw Error("The reader's filter could not be made.");
        seccomp_attr_set(m_filter, SCMP_FLTATR_CTL_TSYNC, 1);
        // Every call of every thread passes through it: a tree of the calls, not a list, keeps that short.
        seccomp_attr_set(m_filter, SCMP_FLTATR_CTL_OPTIMIZE, 2);
    }
    ~Filter() { seccomp_release(m_filter); }
    Q_DISABLE_COPY_MOVE(Filter)

    void deny(int call, int error, std::initializer_list<scmp_arg_cmp> conditions = {})
    {
        m_failures += seccomp_rule_add_array(m_filter, SCMP_ACT_ERRNO(error), call,
                                             unsigned(conditions.size()), std::data(conditions))
            != 0;
    }

    void load()
    {
        if (m_failures != 0 || seccomp_load(m_filter) != 0)
            throw Error("The reader's filter could not be applied.");
    }

private:
    scmp_filter_ctx m_filter;
    int m_failures = 0;
};

/// The kernel reads these arguments as 32-bit numbers, whatever the caller puts in the upper half.
scmp_arg_cmp lowHalfIs(unsigned argument, scmp_datum_t value)
{
    return scmp_arg_cmp{argument, SCMP_CMP_MASKED_EQ, 0xffff'ffff, value};
}

/// Refuses what no reader needs, whatever the files' permissions: writing, sockets, programs, reaching
/// other processes or watching the system. Everything else stays allowed, since what the libraries call
/// varies between their releases.
void filterCalls()
{
    Filter filter;
    const auto deny = [&](int call, int error, std::initializer_list<scmp_arg_cmp> conditions = {}) {
        filter.deny(call, error, conditions);
    };

    // Any of these flags opens for writing or makes a file.
    for (const scmp_datum_t flag : {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_APPEND, O_TMPFILE & ~O_DIRECTORY}) {
        deny(SCMP_SYS(open), EACCES, {SCMP_A1(SCMP_CMP_MASKED_EQ, flag, flag)});
        deny(SCMP_SYS(openat), EACCES, {SCMP_A2(SCMP_CMP_MASKED_EQ, flag, flag)});
    }
    // Its flags lie in a structure, which the filter cannot read; the C library then uses openat.
    deny(SCMP_SYS(openat2), ENOSYS);
    for (const int call : {SCMP_SYS(creat),        SCMP_SYS(open_by_handle_at),
                           SCMP_SYS(rename),       SCMP_SYS(renameat),
                           SCMP_SYS(renameat2),    SCMP_SYS(unlink),
                           SCMP_SYS(unlinkat),     SCMP_SYS(mkdir),
                           SCMP_SYS(mkdirat),      SCMP_SYS(rmdir),
                           SCMP_SYS(link),         SCMP_SYS(linkat),
                           SCMP_SYS(symlink),      SCMP_SYS(symlinkat),
                           SCMP_SYS(mknod),        SCMP_SYS(mknodat),
                           SCMP_SYS(chmod),        SCMP_SYS(fchmod),
                           SCMP_SYS(fchmodat),     SCMP_SYS(chown),
                           SCMP_SYS(fchown),       SCMP_SYS(lchown),
                           SCMP_SYS(fchownat),     SCMP_SYS(truncate),
                           SCMP_SYS(utime),        SCMP_SYS(utimes),
                           SCMP_SYS(utimensat),    SCMP_SYS(futimesat),
                           SCMP_SYS(setxattr),     SCMP_SYS(lsetxattr),
                           SCMP_SYS(fsetxattr),    SCMP_SYS(removexattr),
                           SCMP_SYS(lremovexattr), SCMP_SYS(fremovexattr)})
        deny(call, EPERM);

    for (const int call : {SCMP_SYS(socket), SCMP_SYS(connect), SCMP_SYS(bind), SCMP_SYS(listen),
                           SCMP_SYS(accept), SCMP_SYS(accept4)})
        deny(call, EACCES);
    // A pair of sockets reaches no one else; the process that forks readers hands their channels over one.
    deny(SCMP_SYS(socketpair), EACCES, {{0, SCMP_CMP_NE, AF_UNIX, 0}});

    // No programs, and no namespaces; a reader starts threads only, as filterProcessCalls() adds.
    for (const scmp_datum_t flag : {CLONE_NEWNS, CLONE_NEWCGROUP, CLONE_NEWUTS, CLONE_NEWIPC, CLONE_NEWUSER,
                                    CLONE_NEWPID, CLONE_NEWNET})
        deny(SCMP_SYS(clone), EPERM, {SCMP_A0(SCMP_CMP_MASKED_EQ, flag, flag)});
    deny(SCMP_SYS(clone3), ENOSYS);
    for (const int call : {SCMP_SYS(fork), SCMP_SYS(vfork), SCMP_SYS(execve), SCMP_SYS(execveat)})
        deny(call, EACCES);

    // Keystrokes typed into a terminal, and the console's own requests.
    for (const scmp_datum_t request : {TIOCSTI, TIOCLINUX})
        deny(SCMP_SYS(ioctl), EPERM, {lowHalfIs(1, request)});
    // Signals by way of a file, to whichever process it names; leases and folder notices tell of others'
    // opening and changing files.
    for (const scmp_datum_t command : {F_SETOWN, F_SETOWN_EX, F_SETSIG, F_SETLEASE, F_NOTIFY})
        deny(SCMP_SYS(fcntl), EPERM, {lowHalfIs(1, command)});

    // Nothing watches files or reads their extended attributes, which hold such things as a download's
    // origin; nothing holds memory outside the process's own pages, where it would not be counted, nor
    // shares it with other processes.
    for (const int call : {SCMP_SYS(inotify_init),
                           SCMP_SYS(inotify_init1),
                           SCMP_SYS(inotify_add_watch),
                           SCMP_SYS(fanotify_init),
                           SCMP_SYS(fanotify_mark),
                           SCMP_SYS(getxattr),
                           SCMP_SYS(lgetxattr),
                           SCMP_SYS(fgetxattr),
                           SCMP_SYS(listxattr),
                           SCMP_SYS(llistxattr),
                           SCMP_SYS(flistxattr),
                           SCMP_SYS(memfd_create),
                           SCMP_SYS(memfd_secret),
                           SCMP_SYS(shmget),
                           SCMP_SYS(shmat),
                           SCMP_SYS(shmctl),
                           SCMP_SYS(shmdt),
                           SCMP_SYS(msgget),
                           SCMP_SYS(msgsnd),
                           SCMP_SYS(msgrcv),
                           SCMP_SYS(msgctl),
                           SCMP_SYS(semget),
                           SCMP_SYS(semop),
                           SCMP_SYS(semtimedop),
                           SCMP_SYS(semctl),
                           SCMP_SYS(mq_open),
                           SCMP_SYS(mq_unlink),
                           SCMP_SYS(mq_timedsend),
                           SCMP_SYS(mq_timedreceive),
                           SCMP_SYS(mq_notify),
                           SCMP_SYS(mq_getsetattr),
                           SCMP_SYS(kcmp),
                           SCMP_SYS(syslog),
                           SCMP_SYS(move_pages),
                           SCMP_SYS(migrate_pages),
                           SCMP_SYS(get_robust_list),
                           SCMP_SYS(name_to_handle_at)})
        deny(call, EPERM);

    for (const int call : {SCMP_SYS(tkill),
                           SCMP_SYS(ptrace),
                           SCMP_SYS(process_vm_readv),
                           SCMP_SYS(process_vm_writev),
                           SCMP_SYS(pidfd_open),
                           SCMP_SYS(pidfd_getfd),
                           SCMP_SYS(pidfd_send_signal),
                           SCMP_SYS(mount),
                           SCMP_SYS(umount2),
                           SCMP_SYS(pivot_root),
                           SCMP_SYS(chroot),
                           SCMP_SYS(setns),
                           SCMP_SYS(unshare),
                           SCMP_SYS(fsopen),
                           SCMP_SYS(fsconfig),
                           SCMP_SYS(fsmount),
                           SCMP_SYS(fspick),
                           SCMP_SYS(open_tree),
                           SCMP_SYS(move_mount),
                           SCMP_SYS(mount_setattr),
                           SCMP_SYS(keyctl),
                           SCMP_SYS(add_key),
                           SCMP_SYS(request_key),
                           SCMP_SYS(bpf),
                           SCMP_SYS(perf_event_open),
                           SCMP_SYS(userfaultfd),
                           SCMP_SYS(io_uring_setup),
                           SCMP_SYS(init_module),
                           SCMP_SYS(finit_module),
                           SCMP_SYS(kexec_load),
                           SCMP_SYS(reboot),
                           SCMP_SYS(swapon),
                           SCMP_SYS(swapoff),
                           SCMP_SYS(acct),
                           SCMP_SYS(quotactl)})
        deny(call, EPERM);

#if defined(__x86_64__)
    // Calls newer than this filter, which it cannot judge, are refused as unknown, but for those that the C
    // library may use for its own threads and memory, and Landlock's, which only take rights away.
    constexpr int firstUnjudged = 440;
    constexpr int lastUnjudged = 511;
    constexpr std::array allowedNewer{441 /* epoll_pwait2 */,      444 /* landlock_create_ruleset */,
                                      445 /* landlock_add_rule */, 446 /* landlock_restrict_self */,
                                      449 /* futex_waitv */,       450 /* set_mempolicy_home_node */,
                                      451 /* cachestat */,         453 /* map_shadow_stack */,
                                      454 /* futex_wake */,        455 /* futex_wait */,
                                      456 /* futex_requeue */,     462 /* mseal */};
    for (int call = firstUnjudged; call <= lastUnjudged; ++call) {
        if (std::ranges::find(allowedNewer, call) == allowedNewer.end() && call != SCMP_SYS(memfd_secret))
            deny(call, ENOSYS);
    }
#endif

    filter.load();
}

/// What a single process may do only to itself, and what keeps it from forking. The server gets none of
/// these, as they would name it, not its readers; each reader adds them to what it inherits.
void filterProcessCalls()
{
    Filter filter;
    const auto deny = [&](int call, int error, std::initializer_list<scmp_arg_cmp> conditions = {}) {
        filter.deny(call, error, conditions);
    };
    deny(SCMP_SYS(clone), EPERM, {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)});
    deny(SCMP_SYS(socketpair), EACCES);
    // Shared memory of its own would not be counted with its pages once swapped out.
    deny(SCMP_SYS(mmap), EPERM,
         {SCMP_A3(SCMP_CMP_MASKED_EQ, MAP_SHARED | MAP_ANONYMOUS, MAP_SHARED | MAP_ANONYMOUS)});
    // Signals only to itself; limits and priorities only for itself, which these calls name 0. A rule
    // compares each argument once, so its own process id, which no library passes there, is refused.
    const scmp_arg_cmp notSelf = {0, SCMP_CMP_NE, scmp_datum_t(getpid()), 0};
    for (const int call :
         {SCMP_SYS(kill), SCMP_SYS(tgkill), SCMP_SYS(rt_sigqueueinfo), SCMP_SYS(rt_tgsigqueueinfo)})
        deny(call, EPERM, {notSelf});
    for (const int call : {SCMP_SYS(prlimit64), SCMP_SYS(sched_setaffinity), SCMP_SYS(sched_setscheduler),
                           SCMP_SYS(sched_setparam), SCMP_SYS(sched_setattr)})
        deny(call, EPERM, {{0, SCMP_CMP_NE, 0, 0}});
    deny(SCMP_SYS(setpriority), EPERM, {{0, SCMP_CMP_NE, PRIO_PROCESS, 0}});
    deny(SCMP_SYS(setpriority), EPERM, {{1, SCMP_CMP_NE, 0, 0}});
    deny(SCMP_SYS(ioprio_set), EPERM, {{0, SCMP_CMP_NE, IOPRIO_WHO_PROCESS, 0}});
    deny(SCMP_SYS(ioprio_set), EPERM, {{1, SCMP_CMP_NE, 0, 0}});
    // It must die with the process that forked it.
    deny(SCMP_SYS(prctl), EPERM, {lowHalfIs(0, PR_SET_PDEATHSIG)});
    filter.load();
}

/// The highest capability that this kernel knows.
int lastCapability()
{
    QFile known("/proc/sys/kernel/cap_last_cap");
    if (!known.open(QIODevice::ReadOnly))
        return 63;
    return known.readAll().trimmed().toInt();
}

/// All of them, in every set, so that a reader run as root is root only by the owner of files.
void dropCapabilities()
{
    // The bounding set first, as its dropping needs a capability. Where that fails, the set can give
    // nothing back anyway: a reader may start no program, and has no new privileges.
    const int last = lastCapability();
    for (int capability = 0; capability <= last; ++capability)
        prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capset, &header, sets) != 0)
        throw Error("The reader could not give up its capabilities.");
}

} // namespace

void detach()
{
    // A terminal of its own session is no longer its controlling one, so it cannot be typed into.
    setsid();
    if (getsid(0) != getpid())
        throw Error("The reader could not leave the terminal's session.");
    if (!dieWithParent())
        throw Error("The reader could not be tied to Quorvel.");
    dropCapabilities();
}

bool dieWithParent()
{
    return prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) == 0;
}

bool canOutliveParent()
{
    const bool untied = prctl(PR_SET_PDEATHSIG, 0, 0, 0, 0) == 0;
    if (untied)
        dieWithParent();
    return untied;
}

Confinement confineServer(const QStringList& readable, int newestLandlock)
{
    // The file rules bind only the calling thread and those it starts later.
    if (QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1)
        throw Error("The reader must be confined before it starts a thread.");
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        throw Error("The reader could not give up its privileges.");
    Confinement confinement;
    confinement.landlockVersion = std::min(landlockVersion(), newestLandlock);
    // All of /proc, as each reader can narrow that to its own entries but not widen it.
    if (confinement.landlockVersion > 0)
        restrictFiles(confinement.landlockVersion, readable + QStringList{"/proc"});
    filterCalls();
    return confinement;
}

Confinement confineReader(const QStringList& readable, int newestLandlock)
{
    Confinement confinement;
    confinement.landlockVersion = std::min(landlockVersion(), newestLandlock);
    if (confinement.landlockVersion > 0)
        restrictFiles(confinement.landlockVersion,
                      readable + QStringList{QFileInfo("/proc/self").canonicalFilePath()});
    filterProcessCalls();
    return confinement;
}

} // namespace quorvel::Sandbox
