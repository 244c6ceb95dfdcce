#include "model/TextBudget.h"

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace quorvel {
namespace {

constexpr qint64 unlimited = std::numeric_limits<qint64>::max();

qint64 physicalMemory()
{
    return qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

/// A number from a control file of the kernel; "max" and anything unreadable are no limit.
qint64 limitIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unlimited;
    bool isNumber = false;
    const qint64 limit = file.readLine().trimmed().toLongLong(&isNumber);
    return isNumber && limit > 0 ? limit : unlimited;
}

/// The memory limit of this process's control group and of those above it.
qint64 groupLimit()
{
    QFile groups("/proc/self/cgroup");
    if (!groups.open(QIODevice::ReadOnly))
        return unlimited;
    qint64 limit = unlimited;
    for (const QByteArray& line : groups.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() != 3)
            continue;
        const bool isUnified = fields[0] == "0" && fields[1].isEmpty();
        const bool isMemory = fields[1].split(',').contains("memory");
        if (!isUnified && !isMemory)
            continue;
        const QString root = isUnified ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory";
        const QString file = isUnified ? "/memory.max" : "/memory.limit_in_bytes";
        // Inside a container the group's own folder may be the root.
        for (QString group = QString::fromUtf8(fields[2]);; group = group.section('/', 0, -2)) {
            limit = std::min(limit, limitIn(root + group + file));
            if (group.isEmpty() || group == "/")
                break;
        }
        limit = std::min(limit, limitIn(root + file));
    }
    return limit;
}

/// What is left of this process's address space under its limit, which reservations already take up.
qint64 addressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return unlimited;
    QFile status("/proc/self/statm");
    if (!status.open(QIODevice::ReadOnly))
        return unlimited;
    const qint64 used = status.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
    return std::max(qint64(limit.rlim_cur) - used, qint64{0});
}

} // namespace

qint64 TextBudget::forThisProcess()
{
    return std::min({physicalMemory(), groupLimit(), addressSpaceLeft()}) / 4;
}

TextBudget::TextBudget(qint64 bytes)
    : m_bytes(bytes)
{
}

bool TextBudget::hasRoomFor(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    return m_kept + m_taken + bytes <= m_bytes;
}

bool TextBudget::take(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    if (m_kept + m_taken + bytes > m_bytes)
        return false;
    m_taken += bytes;
    return true;
}

void TextBudget::giveBack(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    m_taken -= bytes;
}

void TextBudget::setKept(qint64 bytes)
{
    const std::scoped_lock lock(m_mutex);
    m_kept = bytes;
}

} // namespace quorvel
