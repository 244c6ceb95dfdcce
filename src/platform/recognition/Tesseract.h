#pragma once

#include <QImage>
#include <QLocale>
#include <QStringList>

#include <memory>

namespace tesseract {
class TessBaseAPI;
}

namespace quorvel::recognition {

/// One recognised word, measured in pixels.
struct Word {
    QString text;
    QRectF box;
    double baseline = 0;
};

/// Words that stand on one baseline, in logical order.
using Row = QList<Word>;

/// One instance of the recognition library, for the thread that made it. The first one loads the library,
/// which brings some fifty others with it and so is kept out of the program's start.
class Tesseract {
public:
    enum class Layout {
        plain,   ///< nothing but a line or two of text
        unknown, ///< any number of lines, perhaps among pictures
    };

    /// Throws Error when the library or its English pack is missing.
    Tesseract();

    /// Reads dark text on white from an 8-bit grey picture. Throws Error.
    QList<Row> read(const QImage& picture, Layout layout);

    /// The language packs to use where they are installed, the first choice first.
    static QStringList wantedLanguages(const QLocale& locale);

private:
    std::unique_ptr<tesseract::TessBaseAPI, void (*)(tesseract::TessBaseAPI*)> m_instance;
};

} // namespace quorvel::recognition
