/*
 * Reads RTF token by token into a RichTextBuilder. Opening a group pushes a copy of the current
 * state and closing it pops that copy, so formatting lasts until its group ends. Plain bytes pile
 * up until another kind of token arrives and are then decoded with the font in force. Notes,
 * headers and footers are set aside as views into the document and read after the body, text boxes
 * after their paragraph. Each of these is a story with its own tokenizer and groups, while fonts,
 * colours and the builder are shared.
 */
#include "engine/formats/Rtf.h"

#include "engine/ReadError.h"
#include "engine/formats/Bytes.h"
#include "engine/formats/Encodings.h"
#include "engine/formats/RichTextBuilder.h"
#include "engine/formats/RtfState.h"
#include "engine/formats/RtfTables.h"
#include "engine/formats/RtfTokenizer.h"
#include "platform/WorkProgress.h"

#include <QScopedValueRollback>

#include <map>
#include <set>

namespace quorvel::Rtf {
namespace {

using Margin = RichTextBuilder::Margin;

constexpr size_t deepestGroup = 100'000;
/// A text box in a header is as deep as documents go.
constexpr int deepestStory = 4;
/// Tokens are read in nanoseconds or microseconds, and a document may hold millions.
constexpr int tokensPerTick = 20'000;

/// A flow of text with paragraphs of its own: the body, a note, a header or a text box.
struct Story {
    explicit Story(QByteArrayView source)
        : tokens(source)
    {
    }

    Tokenizer tokens;
    // Never empty, since state() takes the last element without a check.
    std::vector<State> groups{State{}};
    QByteArray undecoded; ///< kept until the text ends, since a character may span several escapes
    int toSkip = 0;
    // Gathers the text of a list label, which may come in several pieces, until its group closes.
    QString label;
    QList<QByteArrayView> textBoxes; ///< to follow the paragraph under way
};

/// Groups that hold no text for the page although they are not marked with \*.
bool isUnseenGroup(std::string_view word)
{
    static const std::set<std::string_view> words{
        "info",    "stylesheet", "listtable",  "listoverridetable", "revtbl",  "filetbl",   "fldinst",
        "sp",      "shprslt",    "nonshppict", "nonesttables",      "objdata", "pn",        "xe",
        "tc",      "tcn",        "annotation", "bkmkstart",         "bkmkend", "mmathPict", "ftnsep",
        "ftnsepc", "ftncn",      "aftnsep",    "aftnsepc",          "aftncn"};
    // The second test covers the property groups of formulas, such as "mfPr".
    return words.contains(word) || (word.starts_with('m') && word.ends_with("Pr"));
}

/// Groups marked with \* that do hold text, or that say something about it.
bool isKnownGroup(std::string_view word)
{
    static const std::set<std::string_view> words{"ud",         "footnote", "shpinst", "shp",
                                                  "shpgrp",     "shppict",  "do",      "moMath",
                                                  "moMathPara", "listtext", "cs"};
    return words.contains(word);
}

std::optional<char16_t> characterNamed(std::string_view word)
{
    static const std::map<std::string_view, char16_t> characters{
        {"tab", u'\t'},   {"line", u'\n'},   {"~", 0xa0},         {"_", u'-'},          {"emdash", u'—'},
        {"endash", u'–'}, {"emspace", u' '}, {"enspace", u' '},   {"qmspace", u' '},    {"bullet", u'•'},
        {"lquote", u'‘'}, {"rquote", u'’'},  {"ldblquote", u'“'}, {"rdblquote", u'”'},  {"zwj", 0x200d},
        {"zwnj", 0x200c}, {"\t", u'\t'},     {"ptabldot", u'\t'}, {"pmartabqc", u'\t'}, {"pmartabqr", u'\t'}};
    const auto found = characters.find(word);
    return found == characters.end() ? std::nullopt : std::optional(found->second);
}

class Reader {
public:
    RichText read(QByteArrayView document);

private:
    void readStory(QByteArrayView source);
    void readControl(const Token& token);
    bool readGroupStart(std::string_view word);
    bool readBreak(std::string_view word);
    void readDocumentFormat(const Token& token);
    void closeGroup();
    void endParagraph();
    void decodeBytes();
    void append(QStringView text);
    // Looked up at each use, so a default font or font table that comes after the group was opened
    // still counts.
    Font font() const { return m_fonts.value(m_story->groups.back().font.value_or(m_defaultFont)); }
    State& state() { return m_story->groups.back(); }

    RichTextBuilder m_builder;
    Story* m_story = nullptr;
    int m_storyDepth = 0;
    bool m_anchorInTable = false; ///< a text box stays in the cell that it is anchored in
    QHash<int, Font> m_fonts;
    QList<QColor> m_colors;
    int m_defaultFont = 0;
    int m_codePage = Encodings::windowsWestern;
    bool m_hasTitlePage = false;
    bool m_hasFacingPages = false;
    QList<QByteArrayView> m_notes;
    QList<std::pair<std::string_view, QByteArrayView>> m_margins; ///< each with its control word
    WorkProgress::Pace m_pace{tokensPerTick};
};

RichText Reader::read(QByteArrayView document)
{
    readStory(document);
    for (const QByteArrayView note : std::exchange(m_notes, {}))
        readStory(note);
    for (const auto& margin : std::exchange(m_margins, {})) {
        // Word keeps the variants for first and left pages after they have been switched off.
        const std::string_view word = margin.first;
        // Decided only now, because the words that switch these variants on may come after the
        // header groups. "headerf" needs a title page and "headerl" facing pages; "header" and
        // "headerr" end in "r" and pass.
        if ((word.ends_with('f') && !m_hasTitlePage) || (word.ends_with('l') && !m_hasFacingPages))
            continue;
        m_builder.addToMargin(word.starts_with("header") ? Margin::header : Margin::footer,
                              [&] { readStory(margin.second); });
    }
    return m_builder.finish();
}

void Reader::readStory(QByteArrayView source)
{
    // The body has depth 0 on entry. A story nested beyond the limit is left out without an error.
    if (m_storyDepth == deepestStory)
        return;
    Story story(source);
    // The story lives on the stack, so the rollback must bring back the outer one on every way
    // out, exceptions included.
    const QScopedValueRollback current(m_story, &story);
    const QScopedValueRollback depth(m_storyDepth, m_storyDepth + 1);

    for (Token token; (token = story.tokens.next()).kind != Token::Kind::end; m_pace.step()) {
        if (token.kind == Token::Kind::bytes) {
            const int skipped = std::min<qint64>(story.toSkip, token.text.size());
            story.toSkip -= skipped;
            story.undecoded += QByteArrayView(token.text.substr(skipped));
            continue;
        }
        // Must come before the token is acted on, since a control word or a closing brace can
        // change the font that decides the code page.
        decodeBytes();
        // A fallback can be a named character. Any other control word shows that the writer left it out.
        if (story.toSkip > 0 && characterNamed(token.text) > u' ') {
            --story.toSkip;
            continue;
        }
        story.toSkip = 0;
        if (token.kind == Token::Kind::control)
            readControl(token);
        else if (token.kind == Token::Kind::close)
            closeGroup();
        else if (story.groups.size() < deepestGroup)
            story.groups.push_back(state());
        else
            throw ReadError(DocumentText::Failure::unreadable);
    }
    decodeBytes();
    // A last paragraph may lack its \par, and text boxes still waiting are read only when a
    // paragraph ends.
    if (m_builder.paragraphHasText() || !story.textBoxes.isEmpty())
        endParagraph();
}

void Reader::readControl(const Token& token)
{
    if (token.text == "u" && token.parameter) {
        append(QString(QChar(char16_t(*token.parameter))));
        m_story->toSkip = state().fallbackLength;
    } else if (const auto character = characterNamed(token.text)) {
        append(QString(QChar(*character)));
    } else if (!state().applyCharacterFormat(token, m_colors) && !state().applyParagraphFormat(token)
               && !readBreak(token.text) && !readGroupStart(token.text)) {
        readDocumentFormat(token);
    }
}

bool Reader::readGroupStart(std::string_view word)
{
    static const std::set<std::string_view> margins{"header", "headerl", "headerr", "headerf",
                                                    "footer", "footerl", "footerr", "footerf"};
    Tokenizer& tokens = m_story->tokens;
    const bool isSeen = !state().hidden && !state().deleted;
    if (word == "*") {
        // A known word stays in the tokenizer and is read next like any other control word.
        if (!isKnownGroup(tokens.peek().text))
            tokens.takeGroup();
    } else if (word == "fonttbl") {
        // takeGroup() stops before the closing brace, which the main loop then meets and which
        // pops the state of this group. Font names are read with the code page known so far.
        m_fonts.insert(fontTable(tokens.takeGroup(), m_codePage));
    } else if (word == "colortbl") {
        m_colors = colorTable(tokens.takeGroup());
    } else if (word == "footnote" && isSeen) {
        m_notes << tokens.takeGroup();
    } else if ((word == "shptxt" || word == "dptxbxtext") && isSeen) {
        m_story->textBoxes << tokens.takeGroup();
    } else if (margins.contains(word)) {
        m_margins.emplace_back(word, tokens.takeGroup());
    } else if (word == "listtext" || word == "pntext") {
        // Groups within the label inherit the flag, so their text is gathered too.
        state().inLabel = true;
    } else if (word == "upr" && tokens.peek().kind == Token::Kind::open) {
        // The same text follows in Unicode.
        tokens.next();
        tokens.takeGroup();
        tokens.next();
    } else if (word == "pict") {
        tokens.takeGroup();
        m_builder.separateWords();
    } else if (word == "NeXTGraphic") {
        // An attachment of a package, with a placeholder after its group.
        tokens.takeGroup();
        // The closing brace is taken here, as the placeholder behind it must be reached at once.
        // closeGroup() then does what the main loop would have done for that brace.
        tokens.next();
        closeGroup();
        if (tokens.peek().text == "\xac")
            tokens.next();
        m_builder.separateWords();
    } else if (isUnseenGroup(word) || word == "footnote" || word == "shptxt") {
        // Notes and text boxes land here when they stand in hidden or deleted text, and are
        // discarded.
        tokens.takeGroup();
    } else {
        return false;
    }
    return true;
}

bool Reader::readBreak(std::string_view word)
{
    if (word == "par" || word == "sect" || word == "nestcell") {
        // When the mark itself is deleted, the paragraphs on both sides of it become one.
        if (!state().deleted)
            endParagraph();
    } else if (word == "page" || word == "column") {
        if (m_builder.paragraphHasText())
            append(u"\n");
    } else if (word == "cell") {
        // Set before the paragraph ends, so that it lands in a table even if no earlier word said
        // so. The cell must be ended last, since the paragraph and its text boxes belong to it.
        state().inTable = true;
        endParagraph();
        m_builder.endCell();
    } else if (word == "row") {
        // Text left between the last cell and the end of the row becomes a paragraph of its own.
        m_builder.breakParagraph(state().paragraph);
        m_builder.endRow();
    } else {
        return false;
    }
    return true;
}

void Reader::readDocumentFormat(const Token& token)
{
    static const std::map<std::string_view, int> codePages{
        {"mac", Encodings::macRoman}, {"pc", 437}, {"pca", 850}};
    if (token.text == "ansicpg")
        m_codePage = token.parameter.value_or(m_codePage);
    else if (codePages.contains(token.text))
        m_codePage = codePages.at(token.text);
    else if (token.text == "deff")
        m_defaultFont = token.parameter.value_or(0);
    m_hasTitlePage |= token.text == "titlepg";
    m_hasFacingPages |= token.text == "facingp";
}

void Reader::closeGroup()
{
    std::vector<State>& groups = m_story->groups;
    // The outermost state stays, so that a stray brace loses no text.
    if (groups.size() == 1)
        return;
    // True only for the outermost group of a label, when its whole text is there. The label is set
    // before the pop, while its own format can still be read.
    if (state().inLabel && !groups[groups.size() - 2].inLabel)
        m_builder.setLabel(std::exchange(m_story->label, {}).trimmed(), state().text);
    groups.pop_back();
}

void Reader::endParagraph()
{
    // Has to come first, since the builder gives a paragraph its cell as it ends.
    m_builder.setInTable(state().inTable || m_anchorInTable);
    m_builder.endParagraph(state().paragraph);
    const QScopedValueRollback anchor(m_anchorInTable, m_anchorInTable || state().inTable);
    // The list is emptied before reading, so the next paragraph does not repeat its boxes. Each
    // box is a story with a fresh state, which is why the table is passed on through
    // m_anchorInTable.
    for (const QByteArrayView textBox : std::exchange(m_story->textBoxes, {}))
        readStory(textBox);
}

void Reader::decodeBytes()
{
    if (m_story->undecoded.isEmpty())
        return;
    // A font with a code page of its own overrides that of the document.
    append(Encodings::decode(m_story->undecoded, font().codePage.value_or(m_codePage)));
    m_story->undecoded.resize(0);
}

void Reader::append(QStringView text)
{
    State& format = state();
    // Hidden text is dropped here rather than in the main loop, so that groups and skipping are
    // still followed through it.
    if (format.hidden || format.deleted)
        return;
    const Font current = font();
    format.text.family = current.family;
    format.text.pitch = current.pitch;
    if (format.inLabel)
        m_story->label += text;
    else
        m_builder.append(text, format.text);
}

} // namespace

bool isDocument(QByteArrayView firstBytes)
{
    // A few writers put a byte-order mark or white space first.
    constexpr qint64 searchedBytes = 16;
    return Bytes::slice(firstBytes, 0, searchedBytes).contains("{\\rt");
}

RichText read(QByteArrayView document)
{
    if (!isDocument(document))
        throw ReadError(DocumentText::Failure::unreadable);
    // Skips what may stand before the first brace, which isDocument() has shown to exist.
    return Reader().read(document.sliced(document.indexOf('{')));
}

} // namespace quorvel::Rtf
