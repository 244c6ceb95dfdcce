/*
 * Works out formatting by laying changes over each other: the defaults, then a style after those
 * it is based on, then direct changes, so that later ones win. Modern changes are walked by
 * forEachChange(), while forEachOldChange() translates the codes of Word 6 and 95, so that both
 * end in applyToCharacters(). Fonts and styles are read once, at construction, and are referred to
 * by their place in m_fonts and m_styles, which is why no entry may be left out there.
 */
#include "engine/formats/DocStyles.h"

#include "engine/formats/Bytes.h"
#include "engine/formats/Encodings.h"

#include <QHash>
#include <QVarLengthArray>

namespace quorvel::Doc {
namespace {

using namespace Bytes;

/// Styles that are based on each other in a circle end here.
constexpr int longestLineage = 16;

/// The codes of the formatting changes that matter here.
enum Change {
    deletedRevision = 0x0800,
    bold = 0x0835,
    italic = 0x0836,
    hidden = 0x083c,
    oldAlignment = 0x2403,
    inTable = 0x2416,
    rowEnd = 0x2417,
    innerRowEnd = 0x244c,
    alignment = 0x2461,
    listLevel = 0x260a,
    underline = 0x2a3e,
    paletteColor = 0x2a42,
    titlePage = 0x300a,
    list = 0x460b,
    characterStyle = 0x4a30,
    halfPoints = 0x4a43,
    font = 0x4a4f,
    changesInDataStream = 0x6646,
    color = 0x6870,
    symbol = 0x6a09,
    spaceAfter = 0xa414,
    tableDefinition = 0xd608,
};

/// Calls `visit` with each change's code and operand. The top bits of a code give the size of its operand.
template <typename Visit>
void forEachChange(QByteArrayView changes, Visit visit)
{
    constexpr int variable = 0;
    // Indexed by the top three bits: 0x4a43 >> 13 is 2, for an operand of two bytes, and 0x6870 >>
    // 13 is 3, for one of four.
    constexpr int sizes[] = {1, 1, 2, 4, 2, 2, variable, 3};
    while (changes.size() > 2) {
        const int code = u16(changes, 0);
        int size = sizes[code >> 13];
        // The operand that is passed on includes its own size. That of a table's definition takes
        // two bytes and counts one more than what follows it, so a size of 16 makes 17 bytes in
        // all.
        if (size == variable)
            size = 1 + (code == tableDefinition ? u16(changes, 2) : u8(changes, 2));
        visit(code, slice(changes, 2, size));
        changes = from(changes, 2 + size);
    }
}

/// The same for the characters of Word 6 and 95, whose codes are single bytes that say nothing of the size.
template <typename Visit>
void forEachOldChange(QByteArrayView changes, Visit visit)
{
    constexpr int firstCode = 65;
    // The character at index i belongs to code 65 + i. Sizes are needed even for codes that are
    // not translated, as they lead to the next change.
    constexpr std::string_view sizes
        = "111v24123v11vvv2vv00111111112132212121v1vv2v22"; // v: told by its first byte
    static const QHash<int, Change> modern{{65, deletedRevision}, {85, bold},      {86, italic},
                                           {92, hidden},          {93, font},      {94, underline},
                                           {98, paletteColor},    {99, halfPoints}};
    // A code outside the list ends the walk, because without its size the next change cannot be
    // found.
    for (int code; (code = u8(changes, 0)) >= firstCode && code - firstCode < std::ssize(sizes);) {
        const char listed = sizes[code - firstCode];
        const int size = listed == 'v' ? 1 + u8(changes, 1) : listed - '0';
        if (modern.contains(code))
            visit(modern[code], slice(changes, 1, size));
        changes = from(changes, 1 + size);
    }
}

/// Besides off and on, a switch can say "as in the style" and "the opposite".
void applySwitch(int operand, bool& value)
{
    constexpr int opposite = 0x81;
    // `value` must already hold what the style says. 0 and 1 replace it, 0x81 inverts it, and
    // other operands, such as 0x80, leave it alone.
    value = operand <= 1 ? operand == 1 : value != (operand == opposite);
}

void applyToParagraph(int code, QByteArrayView operand, Format& format)
{
    static const QList<Qt::Alignment> alignments{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                 Qt::AlignJustify};
    const int byte = u8(operand, 0);
    switch (code) {
    case alignment:
    case oldAlignment:
        // The two codes share the first four values; higher ones count as justified.
        format.paragraph.alignment = alignments.value(byte, Qt::AlignJustify);
        break;
    case spaceAfter:
        format.paragraph.spaceAfter = u16(operand, 0) / twipsPerPoint;
        break;
    case list:
        format.list = u16(operand, 0);
        break;
    case listLevel:
        format.listLevel = byte;
        break;
    case inTable:
        format.inTable = byte;
        break;
    case rowEnd:
        format.endsRow = byte;
        break;
    case innerRowEnd:
        format.endsInnerRow = byte;
        break;
    }
}

} // namespace

bool hasTitlePage(const File& file)
{
    // One section with a title page is enough, as the answer holds for the whole document.
    bool found = false;
    const PositionTable sections(file.table(File::Table::sections), 12);
    for (qint64 index = 0; index < sections.count(); ++index) {
        // The record holds the address of the section's changes, which begin with their size in
        // two bytes.
        const QByteArrayView stored = from(file.mainStream(), u32(sections.record(index), 2));
        forEachChange(slice(stored, 2, u16(stored, 0)), [&](int code, QByteArrayView operand) {
            found |= code == titlePage && u8(operand, 0);
        });
    }
    return found;
}

Styles::Styles(const File& file)
    : m_file(file)
{
    // Fonts come first, because readStyles() looks up the default font among them.
    readFonts();
    readStyles();
}

Format Styles::ofParagraph(qint64 offset) const
{
    const QByteArrayView stored = m_file.paragraphChanges(offset);
    Format format = m_defaults;
    applyStyle(u16(stored, 0), format);
    QByteArrayView changes = from(stored, 2);
    // Changes too long for their page are kept in the data stream, and this one change gives their
    // address. The block found there, which begins with its size, takes the place of the stored
    // changes.
    if (u16(changes, 0) == changesInDataStream) {
        const QByteArrayView data = from(m_file.dataStream(), u32(changes, 2));
        changes = slice(data, 2, u16(data, 0));
    }
    applyDirect(changes, format);
    return format;
}

void Styles::apply(QByteArrayView changes, Format& format) const
{
    if (m_file.isOld())
        return forEachOldChange(
            changes, [&](int code, QByteArrayView operand) { applyToCharacters(code, operand, format); });
    // Character styles are applied in a pass of their own before the direct changes. A direct bold
    // thus wins over the style even if it is stored ahead of it.
    forEachChange(changes, [&](int code, QByteArrayView operand) {
        if (code == characterStyle)
            applyStyle(u16(operand, 0), format);
    });
    applyDirect(changes, format);
}

void Styles::readFonts()
{
    constexpr int charsetAt = 3;
    constexpr int oldNameAt = 5;
    constexpr int nameAt = 39;
    QByteArrayView rest = from(m_file.table(File::Table::fonts), m_file.isOld() ? 2 : 4);
    // Each entry follows a byte with its size, so the step is at least 1 and the loop ends even
    // for entries of size 0.
    for (; !rest.isEmpty(); rest = from(rest, 1 + u8(rest, 0))) {
        const QByteArrayView entry = slice(rest, 1, u8(rest, 0));
        const QString names
            = m_file.isOld() ? QString::fromLatin1(from(entry, oldNameAt)) : utf16(from(entry, nameAt));
        // Added for every entry, even one without a name, since the place in the list is the
        // font's number. A second name may follow after a null character, and is left out.
        Font& added = m_fonts.emplace_back(Font{.family = names.section(QChar(0), 0, 0)});
        // The lowest two bits give the pitch, where 1 means fixed.
        if ((u8(entry, 0) & 3) == 1)
            added.pitch = TextStyle::Pitch::monospaced;
        // Character set 0 stands for that of the machine on which the document was written.
        if (m_file.isOld() && u8(entry, charsetAt) != 0)
            added.codePage = Encodings::codePageOfCharset(u8(entry, charsetAt));
    }
}

void Styles::readStyles()
{
    constexpr int paragraphKind = 1;
    constexpr int characterKind = 2;
    const QByteArrayView table = m_file.table(File::Table::styles);
    const int count = u16(table, 2);
    const int fixedSize = u16(table, 4);
    setFont(u16(table, 14), m_defaults);

    // Each record comes after its size, and is padded to an even one.
    const auto take = [](QByteArrayView& rest) {
        // A record of 7 bytes moves the view by 2 + 7 + 1 = 10, while the result covers just the
        // 7.
        const int size = u16(rest, 0);
        return slice(std::exchange(rest, from(rest, 2 + size + size % 2)), 2, size);
    };
    QByteArrayView records = table;
    // The first record is the table's own header, so it is taken and dropped before the styles
    // begin.
    for (take(records); m_styles.size() < count && !records.isEmpty();) {
        const QByteArrayView record = take(records);
        const int kind = u16(record, 2) & 0x0f;
        // The name follows the fixed part, with its length in front and a null character behind.
        // With a fixed size of 18 and a name of 6 characters, the changes start at 18 + 2 + 12 + 2
        // = 34.
        QByteArrayView afterName = from(record, fixedSize + 2 + u16(record, fixedSize) * 2 + 2);
        // An empty record still adds a style, which keeps the numbers of the later ones right.
        Style& style = m_styles.emplace_back();
        // Paragraph styles store their paragraph changes ahead of the character changes, so the
        // two have to be taken in this order. The two bytes in front of the former are no changes.
        if (kind == paragraphKind)
            style.paragraphChanges = from(take(afterName), 2);
        if (kind == paragraphKind || kind == characterKind) {
            // The kind takes the lower four bits and the base the other twelve, so 0x0051 is a
            // paragraph style based on style 5.
            style.base = u16(record, 2) >> 4;
            style.characterChanges = take(afterName);
        }
    }
}

void Styles::applyStyle(int number, Format& format) const
{
    QVarLengthArray<const Style*, longestLineage> lineage;
    // Goes from the style to its ancestors and stops at a number that is not in the list, which is
    // how a style without a base ends.
    for (; number >= 0 && number < m_styles.size() && lineage.size() < longestLineage;
         number = m_styles[number].base)
        lineage << &m_styles[number];
    // Applied from the oldest ancestor down, so that a style overrides its base. If 5 is based on
    // 1, and 1 on 0, the order is 0, 1, 5.
    for (auto style = lineage.crbegin(); style != lineage.crend(); ++style) {
        applyDirect((*style)->paragraphChanges, format);
        applyDirect((*style)->characterChanges, format);
    }
}

void Styles::applyDirect(QByteArrayView changes, Format& format) const
{
    // Both functions get every change, and each ignores the codes that it has no case for.
    forEachChange(changes, [&](int code, QByteArrayView operand) {
        applyToParagraph(code, operand, format);
        applyToCharacters(code, operand, format);
    });
}

void Styles::applyToCharacters(int code, QByteArrayView operand, Format& format) const
{
    // Index 0 is the automatic colour, given as an invalid QColor. An index beyond the list gives
    // the same.
    static const QList<QColor> palette{
        QColor(),        Qt::black,   Qt::blue,       Qt::cyan,     Qt::green,    Qt::magenta,
        Qt::red,         Qt::yellow,  Qt::white,      Qt::darkBlue, Qt::darkCyan, Qt::darkGreen,
        Qt::darkMagenta, Qt::darkRed, Qt::darkYellow, Qt::darkGray, Qt::lightGray};
    TextStyle& text = format.text;
    const int byte = u8(operand, 0);
    switch (code) {
    case bold:
        return applySwitch(byte, text.bold);
    case italic:
        return applySwitch(byte, text.italic);
    case hidden:
        return applySwitch(byte, format.hidden);
    case deletedRevision:
        return applySwitch(byte, format.deleted);
    case font:
        return setFont(u16(operand, 0), format);
    case underline:
        text.underline = byte;
        break;
    case halfPoints:
        // Stored in halves of a point, so 21 means 10.5.
        text.pointSize = u16(operand, 0) / 2.0;
        break;
    case paletteColor:
        text.color = palette.value(byte);
        break;
    case color: // The fourth byte asks for the automatic colour.
        text.color = u8(operand, 3) ? QColor() : QColor(byte, u8(operand, 1), u8(operand, 2));
        break;
    case symbol:
        // The operand holds the number of a font and then a character, whose meaning depends on
        // that font. The reader shows the result in place of a "(" in the text.
        format.symbol = Encodings::symbol(u16(operand, 2), m_fonts.value(u16(operand, 0)).family);
        break;
    }
}

void Styles::setFont(int number, Format& format) const
{
    // An unknown number gives a default Font. All three values are replaced together, so that the
    // code page of an earlier font does not stay behind with a new family.
    const Font chosen = m_fonts.value(number);
    format.text.family = chosen.family;
    format.text.pitch = chosen.pitch;
    format.codePage = chosen.codePage;
}

} // namespace quorvel::Doc
