#pragma once

#include "copies/HighlightedCopy.h"
#include "support/TemporaryFolder.h"
#include "support/Testing.h"

#include <QRectF>

namespace quorvel::test {

/// Makes highlighted copies with the real engine.
class CopyFixture : public testing::Test {
protected:
    /// A request that paints every word yellow.
    HighlightedCopy::Request requestFor(const QString& name, const QByteArray& contents,
                                        const QStringList& terms) const;
    QByteArray copyOf(const HighlightedCopy::Request& request);
    /// The total that the documents table shows.
    qint64 countOf(const HighlightedCopy::Request& request);
    /// Runs the qpdf command on a PDF and gives what it prints. Expects success.
    QByteArray qpdf(const QStringList& options, const QByteArray& pdf) const;

    TemporaryFolder m_folder;
    CoreEngine m_engine;
};

/// The bounds of the printable stamp annotations of all pages, in order.
QList<QRectF> stampsIn(const QByteArray& pdf);

/// For each of those stamps, the clockwise turn of its drawing in degrees, from 0 to 359.
QList<int> stampTurnsIn(const QByteArray& pdf);

/// The stretches of text that have yellow behind them when the pages are drawn.
QStringList paintedTexts(const QByteArray& pdf);

} // namespace quorvel::test
