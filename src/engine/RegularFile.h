#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel {

/// A document opened for reading. Pipes, sockets and devices are refused, since reading one may never end.
///
/// Nothing is mapped into memory: a mapped log that is truncated meanwhile would crash the process.
/// Every failure is a ReadError.
class RegularFile {
public:
    explicit RegularFile(const QString& path);
    ~RegularFile();
    Q_DISABLE_COPY_MOVE(RegularFile)

    /// The size when the file was opened.
    qint64 size() const { return m_size; }

    /// Gives fewer than `length` bytes only at the end of the file.
    QByteArray read(qint64 offset, qint64 length) const;
    /// Everything from `offset` on, unless the file is larger than a document's text may be.
    QByteArray readAll(qint64 offset = 0) const;

private:
    int m_descriptor = -1;
    qint64 m_size = 0;
};

} // namespace quorvel
