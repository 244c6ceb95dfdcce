#pragma once

#include "capture/stitcher/Frame.h"

#include <QList>

#include <array>
#include <bitset>

namespace quorvel::stitching {

/// Every row is summed up in this many column bands.
inline constexpr int bandCount = 48;
using Bands = std::bitset<bandCount>;

/// The first column of a band; that of band 48 is the width.
constexpr int bandStart(int band, int width)
{
    return width * band / bandCount;
}

/// The signature of some rows: for each row and band, the mean grey level and the spread of the levels.
class Cells {
public:
    /// Only a cell with more contrast than this is evidence of anything; the rest are blank or flat.
    static constexpr quint8 flatContrast = 24;

    struct Row {
        std::array<quint8, bandCount> mean{};
        std::array<quint8, bandCount> contrast{};

        bool isDetailed(int band) const { return contrast[band] > flatContrast; }
        bool hasDetail() const;
        bool cellMatches(const Row& other, int band) const;
    };

    Cells() = default;
    explicit Cells(const Frame& frame);

    void append(QByteArrayView pixels);

    int height() const { return static_cast<int>(m_rows.size()); }
    const Row& operator[](int row) const { return m_rows[row]; }
    bool rowMatches(int row, const Cells& other, int otherRow) const;

private:
    QList<Row> m_rows;
};

} // namespace quorvel::stitching
