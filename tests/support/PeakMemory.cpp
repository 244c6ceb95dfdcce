/*
 * Reads the VmHWM line of Linux's /proc/self/status and turns its kibibytes into bytes, or returns
 * 0 without the file or line.
 */
#include "support/PeakMemory.h"

#include <QFile>

namespace quorvel::test {

qint64 peakResidentBytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

} // namespace quorvel::test
