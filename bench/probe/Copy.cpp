/*
 * Makes a highlighted copy of a file, with the terms parsed from the text of another one. Style
 * and numbering are checked before the engine is made, so a mistyped one fails before anything is
 * read or written.
 */
#include "Verb.h"

#include "copies/HighlightedCopy.h"
#include "engine/PlainText.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/HexColor.h"
#include "workers/ReaderPool.h"

namespace quorvel::probe {
namespace {

void writeCopy(const QStringList& arguments)
{
    const auto style = highlightStyleFromRawValue(arguments.value(3, rawValue(HighlightStyle::rectangle)));
    if (!style)
        throw Error("Unknown style: " + arguments[3]);
    const auto numbering = copyNumberingFromRawValue(arguments.value(4, rawValue(CopyNumbering::off)));
    if (!numbering)
        throw Error("Unknown numbering: " + arguments[4]);

    CoreEngine engine;
    if (engine.loadError())
        throw Error(*engine.loadError());
    const QStringList terms
        = engine.parseTerms(QString::fromUtf8(DocumentText::plainText(arguments[0]))).result();
    // Colors run parallel to the terms and start over when the palette is used up: with six
    // colors, the seventh term gets the first again.
    QList<QColor> colors;
    for (qsizetype index = 0; index < terms.size(); ++index)
        colors += colorFromHex(engine.palette()[index % engine.palette().size()]);

    writeAtomically(arguments[2],
                    *ReaderPool::shared().copy({arguments[1], terms, {}, colors, *style, *numbering}));
}

const Verb copy("copy", "WORDS FILE OUT.pdf [STYLE [NUMBERING]]", writeCopy);

} // namespace
} // namespace quorvel::probe
