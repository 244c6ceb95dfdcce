/*
 * Keeps one process-wide table from path to open descriptor, guarded by a mutex. The table owns
 * what lend() puts in, while open() gives its caller a duplicate to close, so closing that leaves
 * the table's entry usable.
 */
#include "platform/LentFiles.h"

#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace quorvel::LentFiles {
namespace {

struct Lent {
    std::mutex mutex;
    QHash<QString, int> descriptors;
};

Lent& lent()
{
    static Lent all;
    return all;
}

} // namespace

void lend(const QString& path, int descriptor)
{
    const std::scoped_lock lock(lent().mutex);
    // -1 marks a missing entry, since 0 is a valid descriptor. Lending a path again closes the
    // former file.
    if (const int earlier = lent().descriptors.value(path, -1); earlier >= 0)
        close(earlier);
    lent().descriptors.insert(path, descriptor);
}

void returnAll()
{
    const std::scoped_lock lock(lent().mutex);
    for (const int descriptor : std::as_const(lent().descriptors))
        close(descriptor);
    lent().descriptors.clear();
}

int open(const QString& path)
{
    {
        const std::scoped_lock lock(lent().mutex);
        if (const int descriptor = lent().descriptors.value(path, -1); descriptor >= 0)
            return fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    }
    // O_NONBLOCK keeps the opening of a pipe that has no writer from hanging.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace quorvel::LentFiles
