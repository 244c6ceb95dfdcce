#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace quorvel {

/// What a picture shows, which decides how it is prepared for recognition.
enum class PictureKind {
    screen, ///< a screenshot; its devicePixelRatio() tells how large the text is drawn
    page,   ///< a page rendered at 200 dots per inch
};

/// One recognised line. Rectangles are fractions of the picture that was given, from its top left.
struct RecognizedText {
    QString string;
    QList<QRectF> characterBoxes; ///< one for each UTF-16 unit of `string`
    /// The line as if it were level, and as tall as its type whichever letters it holds.
    QRectF box = {};

    /// The box around the UTF-16 range, or none when the range is empty or does not fit.
    std::optional<QRectF> boundingBox(qsizetype start, qsizetype end) const;
};

/// Recognises the lines of a picture, in no particular order, and blocks until it has. All callers share a
/// few threads, on which screenshots go first. Throws Error when the recogniser is not installed or fails.
QList<RecognizedText> recognizeText(const QImage& picture, PictureKind kind);

} // namespace quorvel
