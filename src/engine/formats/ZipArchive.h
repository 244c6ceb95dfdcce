#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <optional>

namespace quorvel {

/// Reads stored and deflated entries of a ZIP archive that is held in memory.
class ZipArchive {
public:
    /// Throws ReadError when the central directory is missing or damaged.
    explicit ZipArchive(QByteArray data);

    /// In ascending order.
    QStringList names() const { return m_items.keys(); }
    bool contains(const QString& name) const { return m_items.contains(name); }

    /// Absent when there is no entry of exactly this name, or when it is damaged, too large or packed
    /// otherwise.
    std::optional<QByteArray> entry(const QString& name) const;

private:
    struct Item {
        int method = 0;
        qint64 compressedSize = 0;
        qint64 size = 0;
        qint64 localOffset = 0;
    };

    QByteArray m_data;
    QMap<QString, Item> m_items;
};

} // namespace quorvel
