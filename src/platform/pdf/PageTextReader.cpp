#include "platform/pdf/PageTextReader.h"

#include "platform/WorkProgress.h"
#include "platform/pdf/LogicalOrder.h"

#include <QStringConverter>

#include <Page.h>
#include <TextOutputDev.h>

#include <algorithm>
#include <optional>

namespace quorvel {
namespace {

/// Poppler then measures in points.
constexpr double resolution = 72;

/// A page of a book holds a few thousand characters and takes milliseconds; one of a million may take
/// minutes, and must tell the watcher that it is getting on. Poppler asks whether to go on every few
/// operators.
constexpr int checksPerTick = 5'000;
constexpr int linesPerTick = 2'000;
/// Beyond this many characters Poppler's layout of the page may take seconds.
constexpr qsizetype charactersOfSlowLayout = 50'000;

/// Poppler lays the letters of a ligature, or of a span with a replacement text, from left to right. Those of
/// Arabic and Hebrew are handed to it reversed, so that the whole line is in the order of the page.
class TextCollector : public TextOutputDev {
public:
    TextCollector()
        : TextOutputDev(nullptr, /* physLayout */ false, 0, /* rawOrder */ false, /* append */ false)
    {
    }

    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                  CharCode code, int bytes, const Unicode* letters, int count) override
    {
        std::vector<Unicode> reversed;
        if (count > 1 && std::any_of(letters, letters + count, isRightToLeft)) {
            reversed.assign(std::reverse_iterator(letters + count), std::reverse_iterator(letters));
            letters = reversed.data();
        }
        TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, code, bytes, letters, count);
        ++m_characters;
    }

    /// Poppler lays the page out here, in one call whose time grows faster than the page's characters.
    void endPage() override
    {
        std::optional<WorkProgress::Ongoing> ongoing;
        if (m_characters > charactersOfSlowLayout)
            ongoing.emplace();
        TextOutputDev::endPage();
    }

    void beginActualText(GfxState* state, const GooString* text) override
    {
        QList<PlacedCharacter> letters;
        if (text->hasUnicodeMarker()) {
            for (const char32_t code :
                 QString(QStringDecoder(QStringDecoder::Utf16BE)(QByteArrayView(text->toStr()))).toUcs4())
                letters += {code};
        }
        if (std::ranges::none_of(letters, isRightToLeft, &PlacedCharacter::code))
            return TextOutputDev::beginActualText(state, text);

        // The reordering undoes itself.
        putInLogicalOrder(letters);
        QString shown;
        for (const PlacedCharacter& letter : letters)
            shown += QChar::fromUcs4(letter.code);
        const GooString encoded(
            QByteArray(QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)(shown))
                .toStdString());
        TextOutputDev::beginActualText(state, &encoded);
    }

private:
    qsizetype m_characters = 0;
};

/// Called by Poppler between the operators of the page.
bool stepAndGoOn(void* pace)
{
    static_cast<WorkProgress::Pace*>(pace)->step();
    return false;
}

char32_t usableCharacter(Unicode code)
{
    // A replacement text can hold tabs and line ends. They part words, but not the lines of the page.
    if (code >= '\t' && code <= '\r')
        return ' ';
    const bool isUsable = code >= ' ' && code <= QChar::LastValidCodePoint && !QChar::isSurrogate(code);
    return isUsable ? char32_t(code) : char32_t(QChar::ReplacementCharacter);
}

void append(PdfPageText& page, const PlacedCharacter& character)
{
    for (const char16_t unit : QChar::fromUcs4(character.code)) {
        page.text += QChar(unit);
        page.characterBoxes += character.box;
    }
}

QList<PlacedCharacter> charactersOf(const TextLine& line, const PdfPageGeometry& geometry)
{
    const QSizeF size = geometry.shownSize();
    QList<PlacedCharacter> characters;
    for (const TextWord* word = line.getWords(); word; word = word->getNext()) {
        for (int index = 0; index < word->getLength(); ++index) {
            double left = 0, top = 0, right = 0, bottom = 0;
            word->getCharBBox(index, &left, &top, &right, &bottom);
            const QRectF fractions(QPointF(left / size.width(), top / size.height()),
                                   QPointF(right / size.width(), bottom / size.height()));
            characters
                += {usableCharacter(*word->getChar(index)), geometry.toPageSpace(fractions.normalized())};
        }
        if (word->hasSpaceAfter() && word->getNext())
            characters += {' '};
    }
    putInLogicalOrder(characters);
    return characters;
}

} // namespace

PdfPageText readPageText(Page& page, const PdfPageGeometry& geometry)
{
    TextCollector device;
    WorkProgress::Pace operators(checksPerTick);
    page.display(&device, resolution, resolution, 0, /* useMediaBox */ false, /* crop */ false,
                 /* printing */ false, stepAndGoOn, &operators);

    PdfPageText result;
    WorkProgress::Pace lines(linesPerTick);
    for (const TextFlow* flow = device.getFlows(); flow; flow = flow->getNext()) {
        for (const TextBlock* block = flow->getBlocks(); block; block = block->getNext()) {
            for (const TextLine* line = block->getLines(); line; line = line->getNext()) {
                lines.step();
                if (!result.text.isEmpty())
                    append(result, {'\n'});
                for (const PlacedCharacter& character : charactersOf(*line, geometry))
                    append(result, character);
            }
        }
    }
    return result;
}

} // namespace quorvel
