/*
 * Lays out text as PDF pages and reads the finished file back to see that words, highlights and
 * text layer agree. Some tests build a whole copy from a named file; others start from paragraphs,
 * go through paginate and marks, and may draw the result. Match positions are offsets into the
 * string of the whole text, so the search and the layout have to work on the very same text.
 */
#include "copies/layout/Pagination.h"

#include "CopyFixture.h"
#include "platform/pdf/PdfDocument.h"
#include "support/ZipFixtures.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace quorvel::HighlightedCopy {
namespace {

using test::paintedTexts;
using test::stampsIn;
using testing::ElementsAre;

Paragraph paragraphOf(const QString& text, const TextStyle& style = {}, std::optional<TableCell> cell = {})
{
    return {{{text, style}}, {}, cell};
}

class Pagination : public test::CopyFixture {
protected:
    Pages pagesOf(const RichText& text, const QStringList& terms)
    {
        return paginate(text, WordSearch{terms, {}, m_engine}.matchesIn(text.string()));
    }

    QByteArray paintedCopyOf(const RichText& text, const QStringList& terms)
    {
        const Pages pages = pagesOf(text, terms);
        return draw(pages, marks(pages, CopyNumbering::off), {Qt::yellow}, HighlightStyle::rectangle);
    }
};

TEST_F(Pagination, WrappingAndPageBreaksNeitherLoseNorInventMatches)
{
    // A line longer than is laid out at once, a word that must be broken, every kind of line end, and a last
    // page with a single word on it.
    const QByteArray text = QByteArray("Sixteen ships and one lantern. ").repeated(300) + "\r\n"
        + QByteArray("lantern").repeated(100) + "\r\x1b lantern\f\tlantern" + QByteArray(70, '\n')
        + "lantern\n";
    // 300 sentences of 31 characters make one line of 9300, with a match in each. The 100 words
    // joined into one count for nothing, and three single words follow: 303.
    const auto request = requestFor("notes.txt", text, {"lantern"});
    const QByteArray copy = copyOf(request);

    EXPECT_EQ(countOf(request), 303);
    EXPECT_EQ(stampsIn(copy).size(), 303);
    EXPECT_EQ(paintedTexts(copy), QStringList(303, "lantern"));
    const PdfDocument document = PdfDocument::fromData(copy);
    EXPECT_EQ(document.pageText(document.pageCount() - 1).text, "lantern");
    qpdf({"--check"}, copy);
    // A date in the file would let two copies of one request differ, and the next check compares
    // them byte for byte.
    EXPECT_FALSE(qpdf({"--qdf", "-"}, copy).contains("CreationDate"));
    EXPECT_EQ(copyOf(request), copy);
}

TEST_F(Pagination, AWorkbooksMatchesArePaintedInItsTitlesAndCells)
{
    const QByteArray row = "<row><c><v>12</v></c><c r='F1'><v>red</v></c><c><v>lantern</v></c></row>";
    const QByteArray sheet = "<worksheet><sheetData>" + row.repeated(2) + "</sheetData></worksheet>";
    const auto request = requestFor("stock.xlsx", test::zipArchive({{"xl/worksheets/stock.xml", sheet}}),
                                    {"stock", "lantern"});
    const QByteArray copy = copyOf(request);
    EXPECT_THAT(paintedTexts(copy), ElementsAre("stock", "lantern", "lantern"));
    EXPECT_EQ(stampsIn(copy).size(), countOf(request));
}

TEST_F(Pagination, TheTextLayerIsExactInAFontFullOfLigatures)
{
    const TextStyle style{.family = "Carlito"};
    const RichText text{
        {paragraphOf("station office fifty", style), paragraphOf("station office\u200b", style)}};
    const QString layer = PdfDocument::fromData(pagesOf(text, {}).pdf).pageText(0).text;
    // Counts the phrase instead of comparing the whole layer, as the second paragraph ends in a
    // zero-width space.
    EXPECT_EQ(layer.count("station office"), 2) << layer.toStdString();
}

TEST_F(Pagination, TheTextLayerIsExactWhereGlyphsAreJoinedReorderedOrShared)
{
    for (const QString text : {"किताब और विद्यालय", "中文是一个句子", "one 😀 cafe\u0301 two"})
        EXPECT_EQ(PdfDocument::fromData(pagesOf({{paragraphOf(text)}}, {}).pdf).pageText(0).text, text);
}

TEST_F(Pagination, MatchesArePaintedOnTheirWordsInEveryScript)
{
    // In the last case the two symbols take two UTF-16 units each, so the word starts at 10, not
    // at 8 as a count of characters would say.
    const struct {
        QString text;
        QString word;
    } cases[] = {
        {"Привет, большой мир", "большой"},   {"שלום עולם גדול מאוד", "עולם"},
        {"שלום lantern גדול", "lantern"},     {"one two עולם גדול three", "עולם"},
        {"यह किताब और विद्यालय", "किताब"},     {"其中包含数据科学的句子", "数据科学"},
        {"😀 𝒳 and lantern here", "lantern"},
    };
    for (const auto& [text, word] : cases) {
        const QStringList painted
            = paintedTexts(paintedCopyOf({{paragraphOf(text, {.family = "DejaVu Sans"})}}, {word}));
        ASSERT_EQ(painted.size(), 1) << text.toStdString();
        // Right-to-left letters may be read back in the order they are shown, so the letters are
        // compared without regard to their order.
        EXPECT_TRUE(std::ranges::is_permutation(painted.first(), word)) << painted.first().toStdString();
    }
}

TEST_F(Pagination, CellsStandSideBySideAlsoWhenARowRunsOverPages)
{
    RichText text{{paragraphOf("before lantern")}};
    // Each cell has 81 lines, more than fit on a page, with a match on the first and on the last.
    for (const int column : {0, 1})
        text.paragraphs
            += paragraphOf("lantern" + QString("\nx").repeated(80) + " lantern", {}, TableCell{1, 0, column});
    text.paragraphs += paragraphOf("after lantern");

    EXPECT_EQ(paintedTexts(paintedCopyOf(text, {"lantern"})), QStringList(6, "lantern"));
    const QList<QList<Mark>> found = marks(pagesOf(text, {"lantern"}), CopyNumbering::off);
    // The first page holds the word before the table and the tops of both cells, the second page
    // both ends and the word after the table.
    ASSERT_THAT(found, ElementsAre(testing::SizeIs(3), testing::SizeIs(3)));
    EXPECT_EQ(found[0][1].rects[0].y(), found[0][2].rects[0].y());
    EXPECT_LT(found[0][1].rects[0].right(), found[0][2].rects[0].left());
}

TEST_F(Pagination, NoCellIsSqueezedByEmptyOnes)
{
    // A title over empty columns, and a column that stays empty for a long time.
    RichText text{{paragraphOf("a lantern on the quay", {}, TableCell{1, 0, 0})}};
    // Table 1 gets one row of two empty cells under the title, table 2 gets 300 such rows.
    for (const auto& [table, rows] : {std::pair(1, 1), {2, 300}}) {
        for (int cell = 0; cell < 2 * rows; ++cell)
            text.paragraphs += paragraphOf("", {}, TableCell{table, 1 + cell / 2, cell % 2});
    }
    text.paragraphs.last().runs = text.paragraphs.first().runs;
    // The very last cell now holds the title's phrase too. Both must fit on one line, since a
    // wrapped phrase would give a place for each of its lines.
    EXPECT_EQ(pagesOf(text, {"a lantern on the quay"}).places.size(), 2);
}

TEST_F(Pagination, WideRowsAndDeepListsStayOnThePaper)
{
    constexpr int columns = 60;
    Paragraph tabbed = paragraphOf(QString("lantern\t").repeated(columns) + QString(9000, '\t') + "lantern");
    RichText text;
    for (int column = 0; column < columns; ++column) {
        tabbed.style.tabStops += 150.0 * (column + 1);
        text.paragraphs += paragraphOf("lantern", {}, TableCell{1, 0, column});
    }
    for (int column = 0; column < 15; ++column)
        text.paragraphs += paragraphOf("lantern", {}, TableCell{2, 0, column});
    Paragraph item = paragraphOf("•\tlantern");
    item.style.listLevel = 99;
    text.paragraphs += {tabbed, item};

    const Pages pages = pagesOf(text, {"lantern"});
    // 61 words in the tabbed paragraph, 60 and 15 in the two tables and 1 in the list item make
    // 137. A word broken over lines would add a place.
    EXPECT_EQ(pages.places.size(), 2 * columns + 17);
    for (const Place& place : pages.places)
        EXPECT_TRUE(pages.boxes[0].adjusted(53, 53, -53, -53).contains(place.rect)) << place.match.start;
}

TEST_F(Pagination, WhiteTextDoesNotVanish)
{
    const auto pictureOf = [&](const QColor& color) {
        return PdfDocument::fromData(pagesOf({{paragraphOf("lantern", {.color = color})}}, {}).pdf)
            .render(0, 1);
    };
    EXPECT_EQ(pictureOf(Qt::white), pictureOf(Qt::black));
    // Red has to stay red; drawing all text in black would pass the check above.
    EXPECT_NE(pictureOf(Qt::red), pictureOf(Qt::black));
}

TEST_F(Pagination, TextInASymbolFontShowsItsOwnCharacters)
{
    // Word documents name the font of their Greek and mathematical signs. The one that stands for it here has
    // a symbol encoding, with Greek letters in place of Latin ones.
    QFont symbolFont;
    symbolFont.setFamilies({"Symbol"});
    // The system may replace the named font, so the question goes to the family that is really
    // used.
    if (!QFontDatabase::writingSystems(QFontInfo(symbolFont).family()).contains(QFontDatabase::Symbol))
        GTEST_SKIP() << "No symbol font stands for Symbol here";
    const QString text = "angle θ = 90˚ ∑";
    const auto documentIn = [&](const QString& family) {
        return PdfDocument::fromData(pagesOf({{paragraphOf(text, {.family = family})}}, {}).pdf);
    };
    const PdfDocument symbol = documentIn("Symbol");
    EXPECT_EQ(symbol.pageText(0).text, text);
    // Looking the same as text that names no family shows that the symbol font's own glyphs were
    // not used.
    EXPECT_EQ(symbol.render(0, 1), documentIn("").render(0, 1));
}

TEST_F(Pagination, AnEmptyDocumentIsOnePageOfTheLocalesPaper)
{
    for (const auto& [locale, size] :
         {std::pair("en_US.UTF-8", QSizeF(612, 792)), {"de_DE.UTF-8", {595, 842}}}) {
        // LC_ALL overrules the other locale variables. The paper size must be looked up anew in
        // each round; one remembered from the first would fail the second.
        qputenv("LC_ALL", locale);
        const PdfDocument document = PdfDocument::fromData(paintedCopyOf({}, {"lantern"}));
        EXPECT_EQ(document.pageCount(), 1);
        EXPECT_EQ(document.geometry(0).shownSize(), size);
    }
}

} // namespace
} // namespace quorvel::HighlightedCopy
