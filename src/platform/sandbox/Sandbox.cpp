#include "platform/sandbox/Sandbox.h"

#include "platform/Error.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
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

/// Refuses what no reader needs, whatever the files' permissions: writing, sockets, programs, other
/// processes. Everything else stays allowed, since what the libraries call varies between their releases.
void filterCalls()
{
    const scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        throw Error("The reader's filter could not be made.");
    seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1);
    int failures = 0;
    const auto deny = [&](int call, int error, std::initializer_list<scmp_arg_cmp> conditions = {}) {
        failures += seccomp_rule_add_array(filter, SCMP_ACT_ERRNO(error), call, unsigned(conditions.size()),
                                           std::data(conditions))
            != 0;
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

    for (const int call : {SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(bind),
                           SCMP_SYS(listen), SCMP_SYS(accept), SCMP_SYS(accept4)})
        deny(call, EACCES);

    // Threads are allowed; new processes and programs are not.
    deny(SCMP_SYS(clone), EPERM, {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)});
    deny(SCMP_SYS(clone3), ENOSYS);
    for (const int call : {SCMP_SYS(fork), SCMP_SYS(vfork), SCMP_SYS(execve), SCMP_SYS(execveat)})
        deny(call, EACCES);

    // Signals only to itself, and no reaching into other processes or the system.
    const auto self = scmp_datum_t(getpid());
    deny(SCMP_SYS(kill), EPERM, {scmp_arg_cmp{0, SCMP_CMP_NE, self, 0}});
    deny(SCMP_SYS(tgkill), EPERM, {scmp_arg_cmp{0, SCMP_CMP_NE, self, 0}});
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

    const bool loaded = failures == 0 && seccomp_load(filter) == 0;
    seccomp_release(filter);
    if (!loaded)
        throw Error("The reader's filter could not be applied.");
}

} // namespace

Confinement confine(const QStringList& readable)
{
    // The file rules bind only the calling thread and those it starts later.
    if (QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1)
        throw Error("The reader must be confined before it starts a thread.");
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        throw Error("The reader could not give up its privileges.");
    Confinement confinement;
    confinement.landlockVersion = landlockVersion();
    if (confinement.landlockVersion > 0)
        restrictFiles(confinement.landlockVersion, readable);
    filterCalls();
    return confinement;
}

} // namespace quorvel::Sandbox
