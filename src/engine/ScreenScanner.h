#pragma once

#include "engine/CoreEngine.h"
#include "platform/recognition/TextRecognizer.h"

#include <QImage>
#include <QRectF>

#include <functional>

namespace quorvel {

/// One painted or counted piece of a match on a picture.
struct HighlightBox {
    int term = 0;
    QRectF rect;   ///< in fractions of the picture, from its top left
    int match = 0; ///< shared by the pieces of a match that runs over several lines
    bool countOnly = false;

    bool operator==(const HighlightBox&) const = default;
};

/// Reads the text of pictures and finds words on them. These calls block: keep them off the main thread.
namespace ScreenScanner {

/// The rows of the picture that a line was recognised in, as fractions of its height from the bottom.
struct Strip {
    double bottom = 0;
    double height = 1;
};

/// From fractions of a strip to fractions of the picture, both from the top left.
QRectF inPicture(const QRectF& rect, const Strip& strip);

struct Line {
    RecognizedText text; ///< measured within its strip
    QRectF box;          ///< in fractions of the picture, y pointing up from its bottom left
    Strip strip;
};

/// The lines of one picture in reading order; each list has an entry for each line.
struct Reading {
    QStringList lines;
    QList<bool> joins; ///< whether the line continues on the next
    QList<RecognizedText> candidates;
    QList<Strip> strips;
};

using Recognizer = std::function<QList<RecognizedText>(const QImage& strip, PictureKind kind)>;

/// The lines in reading order. A tall picture is recognised in overlapping strips. Throws the recogniser's
/// Error.
QList<Line> recognize(const QImage& picture, PictureKind kind, const Recognizer& recognizer = recognizeText);

/// Recognises the lines and decides which of them continue. Throws the recogniser's Error.
Reading read(const QImage& picture, PictureKind kind, const Recognizer& recognizer = recognizeText);

QList<HighlightBox> boxes(const Reading& reading, const QStringList& terms, MatchOptions options,
                          CoreEngine& engine);

} // namespace ScreenScanner

} // namespace quorvel
