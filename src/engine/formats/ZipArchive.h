#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>

namespace quorvel {

/// Reads stored and deflated entries of a ZIP archive that is held in memory.
class ZipArchive {
public:
    /// What the parts of one document may unpack to in all: a few times the largest part. A small package may
    /// name a great many large parts, and each would cost the time to unpack and parse it.
    static constexpr qint64 defaultAllowance = 1'000'000'000;

    /// Throws ReadError when the central directory is missing or damaged, or when two entries would share
    /// their bytes, which no archiver writes but a bomb does.
    explicit ZipArchive(QByteArray data, qint64 allowance = defaultAllowance);
    /// A package found in an entry of `container`. It unpacks within what is left of the container's
    /// allowance, so that packages within packages cannot multiply it.
    ZipArchive(QByteArray data, const ZipArchive& container);

    /// In ascending order.
    QStringList names() const { return m_items.keys(); }
    bool contains(const QString& name) const { return m_items.contains(name); }

    /// Absent when there is no entry of exactly this name, or when it is damaged, too large or packed
    /// otherwise. Throws ReadError when the document's archives would unpack more than their allowance.
    std::optional<QByteArray> entry(const QString& name) const;

private:
    struct Item {
        int method = 0;
        qint64 compressedSize = 0;
        qint64 size = 0;
        qint64 localOffset = 0;
        qint64 dataOffset = -1; ///< absent when the local header is damaged
    };

    struct Allowance {
        qint64 left = 0;
    };

    void readDirectory();
    void refuseSharedData() const;

    QByteArray m_data;
    QMap<QString, Item> m_items;
    std::shared_ptr<Allowance> m_allowance;
};

} // namespace quorvel
