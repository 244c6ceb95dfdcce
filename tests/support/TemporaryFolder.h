#pragma once

#include <QTemporaryDir>

namespace quorvel::test {

/// A folder for one test's files, removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    /// At a path whose "XXXXXX" is made unique.
    explicit TemporaryFolder(const QString& pattern)
        : m_folder(pattern)
    {
    }

    QString path() const { return m_folder.path(); }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    /// Writes a file, making the folders that `name` passes through, and gives its path.
    QString write(const QString& name, const QByteArray& contents) const;

private:
    QTemporaryDir m_folder;
};

/// The bytes of a file; throws when it cannot be read.
QByteArray contentsOf(const QString& path);

} // namespace quorvel::test
