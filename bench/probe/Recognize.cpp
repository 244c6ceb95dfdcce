/*
 * Prints the lines recognized in a picture, which is read as a screen picture. A file that doesn't
 * load as an image is reported as unreadable.
 */
#include "Verb.h"

#include "engine/ReadError.h"
#include "engine/ScreenScanner.h"

namespace quorvel::probe {
namespace {

const Verb recognize("recognize", "PICTURE", [](const QStringList& arguments) {
    const QImage picture(arguments[0]);
    if (picture.isNull())
        throw ReadError(DocumentText::Failure::unreadable);
    for (const QString& line : ScreenScanner::read(picture, PictureKind::screen).lines)
        print(line.toUtf8() + '\n');
});

} // namespace
} // namespace quorvel::probe
