#pragma once

#include <QImage>
#include <QStringList>

namespace quorvel::test {

/// A picture of text, and what a reader sees on it.
struct ProsePicture {
    struct Word {
        QString text;
        QRectF box; ///< in fractions of the picture, from its top left
    };

    QImage image;
    QList<Word> words; ///< in reading order
    QStringList lines;
};

struct ProseColumn {
    QString text; ///< wrapped, and cut off where the area ends; a line feed ends a paragraph
    QRect area;   ///< filled with the paper; the text keeps a margin inside it
    QColor paper = Qt::white;
    QColor ink = Qt::black;
};

/// Columns side by side on white, the whole turned by `skewDegrees`.
ProsePicture prosePicture(QSize size, const QList<ProseColumn>& columns, const QString& fontFamily,
                          int pixelSize, double skewDegrees = 0);

} // namespace quorvel::test
