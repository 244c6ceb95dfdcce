#pragma once

#include "platform/recognition/Tesseract.h"
#include "platform/recognition/TextRecognizer.h"

namespace quorvel::recognition {

/// Makes lines of the rows found in a picture of this size. A row may run over several columns, and a line
/// may have been found in pieces.
QList<RecognizedText> linesOf(const QList<Row>& rows, QSizeF pictureSize);

} // namespace quorvel::recognition
