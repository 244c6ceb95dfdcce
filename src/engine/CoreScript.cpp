/*
 * Turns typed calls into calls of small JavaScript functions wrapped around QuorvelCore, and turns
 * the JSON text they return back into structs. Words, options, lines and joins travel as JSON,
 * while the document itself goes through callOnText() as a UTF-8 view. The constructor runs the
 * script and then builds the wrappers, which stay null when no QuorvelCore object appears. A scan
 * goes one of two ways: scanWhole() asks for a short answer and decodes it here, while askToScan()
 * and readScan() split asking from decoding. The JSON of the latest words and options is kept
 * between calls, along with the empty results that scanWhole() decodes against.
 */
#include "engine/CoreScript.h"

#include "engine/JsonReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace quorvel {
namespace {

// The constructor puts the snippet limit in place of %1. The outer parentheses make the text an
// expression, so that evaluating it gives the function itself. `held` is a JSON array as well,
// "[]" when no earlier slice gave snippets.
constexpr auto scanWrapper = R"((function (text, terms, opts, held) {
    return JSON.stringify(
        QuorvelCore.scanText(text, JSON.parse(terms), JSON.parse(opts), %1, JSON.parse(held)));
}))";
// A document's answer names only the words found in it, so that a folder of small files that hold few of the
// words costs little more than reading them. The same words and options come with every document of a scan,
// and are parsed once.
constexpr auto foundWrapper = R"((function () {
    let termsJson = null;
    let terms = null;
    let optionsJson = null;
    let options = null;
    return function (text, wordsJson, matchOptionsJson) {
        if (wordsJson !== termsJson) {
            terms = JSON.parse(wordsJson);
            termsJson = wordsJson;
        }
        if (matchOptionsJson !== optionsJson) {
            options = JSON.parse(matchOptionsJson);
            optionsJson = matchOptionsJson;
        }
        const result = QuorvelCore.scanText(text, terms, options, %1);
        const found = [];
        result.terms.forEach((term, at) => {
            if (term.count === 0 && term.snippets.length === 0)
                return;
            const parts = [];
            for (const snippet of term.snippets)
                parts.push(snippet.before, snippet.match, snippet.after);
            found.push({at, count: term.count, snippets: parts});
        });
        return JSON.stringify({words: result.terms.length, matched: result.matched, total: result.total, found});
    };
})())";
constexpr auto lineWrapper = R"((function (lines, terms, opts, joins) {
    return JSON.stringify(
        QuorvelCore.matchLines(JSON.parse(lines), JSON.parse(terms), JSON.parse(opts), JSON.parse(joins)));
}))";
constexpr auto parseWrapper = R"((function (input) {
    return JSON.stringify(QuorvelCore.parseTermList(input));
}))";

// Bits of the optional fourth number of a match, so 3 sets both and a missing number sets neither.
constexpr qint64 continuedFlag = 1;
constexpr qint64 countOnlyFlag = 2;

void reportException(const std::optional<QString>& exception)
{
    std::fprintf(stderr, "Quorvel core: %s\n", qUtf8Printable(exception.value_or("error")));
}

// Text is quoted and escaped by QJsonDocument, booleans and numbers stay as they are, and an empty
// list gives "[]", which the wrappers can always parse.
template <typename Element>
QString toJson(const QList<Element>& elements)
{
    QJsonArray array;
    for (const Element& element : elements)
        array.append(element);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// An absent answer is read as empty text, which is no JSON value, so a call that failed and an
// answer that is malformed end up on the same path.
template <typename Read>
auto decode(const std::optional<QString>& answer, Read read)
{
    return JsonReader::decode(answer.value_or(QString()), read);
}

QStringList readStrings(JsonReader& reader)
{
    return reader.array(&JsonReader::string);
}

Snippet readSnippet(JsonReader& reader)
{
    Snippet snippet;
    // Members are told apart by key and not by position, so their order does not matter. Returning
    // false reports a key that is none of these three.
    reader.object(3, [&](QStringView key) {
        if (key == u"before")
            snippet.before = reader.string();
        else if (key == u"match")
            snippet.match = reader.string();
        else if (key == u"after")
            snippet.after = reader.string();
        else
            return false;
        return true;
    });
    return snippet;
}

TermResult readTermResult(JsonReader& reader)
{
    TermResult result;
    reader.object(3, [&](QStringView key) {
        if (key == u"term")
            result.term = reader.string();
        else if (key == u"count")
            result.count = reader.integer();
        else if (key == u"snippets")
            result.snippets = reader.array(readSnippet);
        else
            return false;
        return true;
    });
    return result;
}

ScanResult readScanResult(JsonReader& reader)
{
    ScanResult result;
    reader.object(3, [&](QStringView key) {
        if (key == u"terms")
            result.terms = reader.array(readTermResult);
        else if (key == u"matched")
            result.matched = reader.integer();
        else if (key == u"total")
            result.total = reader.integer();
        else
            return false;
        return true;
    });
    return result;
}

/// An answer of the wrapper above, for words whose results when nothing is found are `nothingFound`.
std::optional<ScanResult> readFoundScan(JsonReader& reader, const QList<TermResult>& nothingFound)
{
    constexpr qsizetype partsOfSnippet = 3;
    ScanResult result;
    // Starts below zero so that an answer without "words" cannot agree with the size of a list,
    // not even an empty one.
    qint64 words = -1;
    // Runs in parallel with `own`: own[i] is the result of the word at ownIndexes[i].
    QList<qsizetype> ownIndexes;
    QList<TermResult> own;
    bool isValid = true;
    const auto readFound = [&](JsonReader&) {
        qint64 at = -1;
        TermResult found;
        QStringList parts;
        reader.object(3, [&](QStringView key) {
            if (key == u"at")
                at = reader.integer();
            else if (key == u"count")
                found.count = reader.integer();
            else if (key == u"snippets")
                parts = reader.array(&JsonReader::string);
            else
                return false;
            return true;
        });
        // Indexes must rise strictly, which also rules out naming a word twice: 0, 3, 3 is turned
        // down at the second 3.
        const bool ascends = ownIndexes.isEmpty() || at > ownIndexes.last();
        // The range check has to come before nothingFound is indexed below. Snippets arrive as one
        // flat list of texts, so 7 of them cannot be split into threes. One bad entry spoils the
        // whole answer, not just that word.
        if (at < 0 || at >= nothingFound.size() || !ascends || parts.size() % partsOfSnippet != 0) {
            isValid = false;
            return;
        }
        // The script sends the index alone, so the word's text is taken from the list that was
        // asked about.
        found.term = nothingFound[at].term;
        found.snippets.reserve(parts.size() / partsOfSnippet);
        // Six parts make two snippets, from parts 0 to 2 and 3 to 5, each in the order before,
        // match, after that the wrapper pushes.
        for (qsizetype part = 0; part < parts.size(); part += partsOfSnippet)
            found.snippets.append(
                {std::move(parts[part]), std::move(parts[part + 1]), std::move(parts[part + 2])});
        ownIndexes.append(at);
        own.append(std::move(found));
    };
    reader.object(4, [&](QStringView key) {
        if (key == u"words")
            words = reader.integer();
        else if (key == u"matched")
            result.matched = reader.integer();
        else if (key == u"total")
            result.total = reader.integer();
        else if (key == u"found")
            reader.each(readFound);
        else
            return false;
        return true;
    });
    // The script must have seen as many words as the caller has, or its indexes could point at
    // other words.
    if (!isValid || words != nothingFound.size())
        return std::nullopt;
    result.terms = TermResults(nothingFound, std::move(ownIndexes), std::move(own));
    return result;
}

// A match comes as an array of word index, start, end and perhaps flags. For example, [2,5,9,1] is
// word 2 over the units 5 to 8, begun on an earlier line.
QList<LineMatch> readLine(JsonReader& reader, qsizetype termCount)
{
    constexpr int impossible = -1;
    QList<LineMatch> matches = reader.array([&](JsonReader&) -> LineMatch {
        const QList<qint64> numbers = reader.array(&JsonReader::integer);
        // The size is tested first, because the tests after it index the list. A match whose end
        // equals its start passes.
        if (numbers.size() < 3 || numbers[0] < 0 || numbers[0] >= termCount || numbers[2] < numbers[1])
            return {.term = impossible};
        const qint64 flags = numbers.value(3);
        return {.term = static_cast<int>(numbers[0]),
                .range = {numbers[1], numbers[2]},
                .continued = (flags & continuedFlag) != 0,
                .countOnly = (flags & countOnlyFlag) != 0};
    });
    // The array reader takes one element for each entry, so bad entries are marked with term -1
    // while reading and dropped here. The other matches of the line are kept.
    matches.removeIf([](const LineMatch& match) { return match.term == impossible; });
    return matches;
}

} // namespace

CoreScript::CoreScript(const QString& path)
    : m_context("Quorvel core", reportException)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        m_context.evaluate(QString::fromUtf8(file.readAll()), QUrl::fromLocalFile(path));

    // `typeof` gives "undefined" for a name that was never declared instead of throwing, so this
    // one test covers an unreadable file as well as a script that failed before defining its
    // object.
    m_loaded = m_context.evaluate("typeof QuorvelCore === 'object'") == "true";
    if (!m_loaded)
        return;
    // Needs the QString conversion for arg(). The two wrappers further down have no placeholder
    // and are passed as they are.
    m_scanFn = m_context.evaluateFunction(QString(scanWrapper).arg(CoreEngine::maxSnippets));
    m_scanFoundFn = m_context.evaluateFunction(QString(foundWrapper).arg(CoreEngine::maxSnippets));
    m_matchLinesFn = m_context.evaluateFunction(lineWrapper);
    m_parseFn = m_context.evaluateFunction(parseWrapper);
}

std::optional<QStringList> CoreScript::palette()
{
    if (!m_loaded)
        return std::nullopt;
    return decode(m_context.evaluate("JSON.stringify(QuorvelCore.PALETTE)"), readStrings);
}

std::optional<ScanResult> CoreScript::scanWhole(QByteArrayView text, const QStringList& terms,
                                                MatchOptions options)
{
    // This call also brings m_nothingFound in line with `terms`, so it has to come before the
    // answer is decoded against that member.
    const QString& words = termsJson(terms);
    const ScriptAnswer answer = m_context.callOnText(m_scanFoundFn, text, {words, optionsJson(options)});
    // Two layers of absence are folded into one: the outer for text that cannot be read as JSON of
    // this form, the inner for an answer that readFoundScan() turned down.
    return JsonReader::decode(answer.text(),
                              [&](JsonReader& reader) { return readFoundScan(reader, m_nothingFound); })
        .value_or(std::nullopt);
}

std::optional<LineMatches> CoreScript::matchLines(const QStringList& lines, const QStringList& terms,
                                                  MatchOptions options, const QList<bool>& joins)
{
    const std::optional<QString> answer = m_context.call(
        m_matchLinesFn, {toJson(lines), termsJson(terms), optionsJson(options), toJson(joins)});
    // The outer array holds the lines and each inner one the matches of a line. The number of
    // words is passed down because it bounds the word index in a match.
    return decode(answer, [&](JsonReader& reader) {
        return reader.array([&](JsonReader&) { return readLine(reader, terms.size()); });
    });
}

std::optional<QStringList> CoreScript::parseTerms(const QString& input)
{
    return decode(m_context.call(m_parseFn, {input}), readStrings);
}

// Hands back the answer undecoded, so that the engine's thread is free for the next call while
// readScan() works. Snippet counts go by word position: {3, 0} is sent as "[3,0]", three held for
// the first word and none for the second.
ScriptAnswer CoreScript::askToScan(QByteArrayView text, const QStringList& terms, MatchOptions options,
                                   const QList<qint64>& snippetsHeld)
{
    return m_context.callOnText(m_scanFn, text,
                                {termsJson(terms), optionsJson(options), toJson(snippetsHeld)});
}

std::optional<ScanResult> CoreScript::readScan(const ScriptAnswer& answer)
{
    // Uses no member of the object, which is what lets another thread decode while this one calls
    // the script again.
    return JsonReader::decode(answer.text(), readScanResult);
}

const QString& CoreScript::optionsJson(MatchOptions options)
{
    // The first test is needed because options equal to the default ones would otherwise match the
    // initial m_latestOptions before any JSON had been made. The returned reference changes with
    // the next call that brings other options.
    if (!m_latestOptionsJson || options != m_latestOptions) {
        m_latestOptions = options;
        m_latestOptionsJson = QString::fromUtf8(options.toJson());
    }
    return *m_latestOptionsJson;
}

const QString& CoreScript::termsJson(const QStringList& terms)
{
    // No such flag is needed here, since the members start out agreeing: no words, "[]" and no
    // empty results. All three must be replaced together, as the script and the decoder rely on
    // the same word order.
    if (terms != m_latestTerms) {
        m_latestTerms = terms;
        m_latestTermsJson = toJson(terms);
        m_nothingFound = TermResults::nothingFound(terms);
    }
    return m_latestTermsJson;
}

} // namespace quorvel
