#include "engine/RegularFile.h"

#include "engine/ReadError.h"
#include "platform/LentFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

using DocumentText::Failure;

/// Faulting in a large buffer page by page takes longer than filling it.
void preferHugePages(QByteArray& buffer)
{
    constexpr qsizetype worthwhileBytes = 4 << 20;
    if (buffer.size() < worthwhileBytes)
        return;
    // From the start of the allocation's first page, so that it stays one mapping and can grow in place.
    const auto lead = reinterpret_cast<quintptr>(buffer.data()) % getpagesize();
    madvise(buffer.data() - lead, buffer.size() + lead, MADV_HUGEPAGE);
}

} // namespace

RegularFile::RegularFile(const QString& path)
{
    // Asked before opening, which some devices act upon, and again in case the name was taken over meanwhile.
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (stat(name.constData(), &status) == 0 && S_ISREG(status.st_mode))
        m_descriptor = LentFiles::open(path);
    if (m_descriptor < 0)
        throw ReadError(Failure::unreadable);
    if (fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(m_descriptor);
        throw ReadError(Failure::unreadable);
    }
    m_size = status.st_size;
}

RegularFile::~RegularFile()
{
    close(m_descriptor);
}

QByteArray RegularFile::read(qint64 offset, qint64 length) const
{
    QByteArray bytes(length, Qt::Uninitialized);
    preferHugePages(bytes);
    qint64 filled = 0;
    while (filled < length) {
        const ssize_t count = pread(m_descriptor, bytes.data() + filled, length - filled, offset + filled);
        if (count == 0)
            break;
        if (count > 0)
            filled += count;
        else if (errno != EINTR)
            throw ReadError(Failure::unreadable);
    }
    bytes.truncate(filled);
    return bytes;
}

QByteArray RegularFile::readAll(qint64 offset) const
{
    if (m_size > DocumentText::maxTextBytes)
        throw ReadError(Failure::tooLarge);
    if (m_size > 0)
        return read(offset, std::max<qint64>(m_size - offset, 0));

    // Files that the kernel makes up as they are read state no size.
    constexpr qint64 step = 64 * 1024;
    QByteArray bytes;
    for (QByteArray more; !(more = read(offset + bytes.size(), step)).isEmpty();) {
        bytes += more;
        if (bytes.size() > DocumentText::maxTextBytes)
            throw ReadError(Failure::tooLarge);
    }
    return bytes;
}

} // namespace quorvel
