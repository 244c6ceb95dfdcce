#include "engine/CoreEngine.h"

#include "support/TemporaryFolder.h"
#include "support/Testing.h"

namespace quorvel::test {
namespace {

/// An engine whose script has the given members.
CoreEngine engineWith(const TemporaryFolder& folder, const QByteArray& members)
{
    return CoreEngine(folder.write("script.js", "var QuorvelCore = {" + members + "};"));
}

/// Lines without any word, of just `bytes` in all.
QByteArray filler(qsizetype bytes)
{
    return (QByteArray(63, '.') + '\n').repeated(bytes / 64 + 1).left(bytes);
}

} // namespace

TEST(MatchOptions, DecodesStrictly)
{
    const MatchOptions options{.caseSensitive = true, .wholeWord = false};
    EXPECT_EQ(MatchOptions::fromJson(options.toJson()), options);
    EXPECT_EQ(
        MatchOptions::fromJson(R"({"caseSensitive":true,"wholeWord":false,"ignoreDiacritics":true,"x":1})"),
        options);
    EXPECT_FALSE(MatchOptions::fromJson(R"({"caseSensitive":true,"wholeWord":false})"));
    EXPECT_FALSE(MatchOptions::fromJson(R"({"caseSensitive":true,"wholeWord":1,"ignoreDiacritics":true})"));
    EXPECT_FALSE(MatchOptions::fromJson("[]"));
}

TEST(CoreEngine, AnswersNothingWithoutItsScript)
{
    CoreEngine engine("/no/such/quorvel-core.js");
    EXPECT_EQ(engine.loadError(),
              "Quorvel's matching engine (quorvel-core.js) is missing. Please reinstall Quorvel.");
    EXPECT_EQ(engine.palette(), QStringList{"#ffe14d"});
    EXPECT_FALSE(engine.scan("word", {"word"}, {}).result());
    EXPECT_EQ(engine.matchLines({"word", "word"}, {"word"}, {}).result(), LineMatches(2));
    EXPECT_TRUE(engine.parseTerms("word").result().isEmpty());
}

TEST(CoreEngine, ReportsAnExceptionAndGoesOn)
{
    const TemporaryFolder folder;
    CoreEngine engine = engineWith(folder, R"(
        scanText() { throw new Error("broken"); }, matchLines() { throw Object.create(null); },
        parseTermList: input => [input, "", input], PALETTE: [])");
    EXPECT_EQ(engine.palette(), QStringList{"#ffe14d"});

    testing::internal::CaptureStderr();
    EXPECT_FALSE(engine.scan("word", {"word"}, {}).result());
    EXPECT_EQ(engine.matchLines({"word"}, {"word"}, {}).result(), LineMatches(1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quorvel core: Error: broken\nQuorvel core: error\n");
    EXPECT_EQ(engine.parseTerms("a").result(), (QStringList{"a", "", "a"}));
}

TEST(CoreEngine, TakesAScanResultWholeOrNotAtAll)
{
    const TemporaryFolder folder;
    CoreEngine engine = engineWith(folder, "scanText: text => eval(`(${text})`)");
    const auto answering = [&](const QByteArray& answer) { return engine.scan(answer, {"a"}, {}).result(); };

    const ScanResult expected{{{"a", 7, {{"\"\\", "\n\x01é", ""}}}}, 1, 7};
    EXPECT_EQ(answering(R"({total: 7, more: [{x: "]"}], matched: 1, terms: [
                            {term: "a", count: 7, snippets: [{before: '"\\', match: "\n\x01é", after: ""}]}]})"),
              expected);

    for (const char* nonsense : {
             "undefined",
             "[]",
             "{terms: [], matched: 0}",
             "{terms: null, matched: 0, total: 0}",
             "{terms: [], matched: '0', total: 0}",
             "{terms: [], matched: 0.5, total: 0}",
             "{terms: [], matched: 1e19, total: 0}",
             "{terms: [{term: 'a', count: 1, snippets: [{before: '', match: 'a'}]}], matched: 1, total: 1}",
         })
        EXPECT_FALSE(answering(nonsense)) << nonsense;
}

TEST(CoreEngine, AShortTextCountsAsItsLongSelf)
{
    // A text past the slice length is answered in the script's own form, a short one in the engine's.
    CoreEngine engine;
    const QByteArray padding(CoreEngine::sliceBytes + 1, '\n');
    const QStringList words = {"alpha", "beta", "\"quoted\"", "nowhere", "café"};
    for (const QByteArray& text : {
             QByteArray("nothing of the sort"),
             QByteArray("only beta, then BETA and beta"),
             QByteArray("alpha \\ \"quoted\" \x01\t\"quoted\" cafe\u0301 Café\r\nalpha"),
             QByteArray("alpha beta ").repeated(2100),
             QByteArray("😀 café 😀\n").repeated(40) + "beta",
         }) {
        const auto whole = engine.scan(text, words, {}).result();
        ASSERT_TRUE(whole) << text.left(40).constData();
        EXPECT_EQ(whole, engine.scan(text + padding, words, {}).result()) << text.left(40).constData();
        EXPECT_EQ(whole->terms.size(), words.size());
    }
}

TEST(CoreEngine, KeepsOnlyPossibleLineMatches)
{
    const TemporaryFolder folder;
    CoreEngine engine = engineWith(folder, "matchLines: lines => JSON.parse(lines[0])");
    const QString answer = "[[[0,2,5,3], [0,1], [1,0,1,5,9], [0,5,2], [2,0,1], [-1,0,1]], [[0,0,1]]]";
    const LineMatch counted{0, {2, 5}, true, true};
    const LineMatch painted{1, {0, 1}, true, false};

    EXPECT_EQ(engine.matchLines({answer}, {"a", "b"}, {}).result(), LineMatches{{painted}});
    EXPECT_EQ(engine.matchLines({answer}, {"a", "b"}, {}, {}, CoreEngine::CountOnly::included).result(),
              (LineMatches{{counted, painted}}));
    EXPECT_EQ(engine.matchLines({"[]", ""}, {"a"}, {}).result(), LineMatches());
    EXPECT_EQ(engine.matchLines({"[[[0,0,\"1\"]]]", ""}, {"a"}, {}).result(), LineMatches(2));
}

TEST(CoreEngine, AnswersInTheOrderAsked)
{
    const TemporaryFolder folder;
    CoreEngine engine = engineWith(folder, "calls: 0, parseTermList() { return [String(this.calls++)]; }");
    QList<QFuture<QStringList>> answers;
    for (int call = 0; call < 50; ++call)
        answers.append(engine.parseTerms({}));
    for (int call = 49; call >= 0; --call)
        EXPECT_EQ(answers[call].result(), QStringList{QString::number(call)});
}

TEST(CoreEngine, SumsSlicesAndCapsTheirSnippets)
{
    CoreEngine engine;
    const QByteArray text = QByteArray("Word\n").repeated(1500) + filler(CoreEngine::sliceBytes + 500)
        + QByteArray("WORD\n").repeated(800);

    const ScanResult result = engine.scan(text, {"word", "absent"}, {}).result().value();
    EXPECT_EQ(result.matched, 1);
    EXPECT_EQ(result.total, 2300);
    ASSERT_EQ(result.terms[0].snippets.size(), 2000);
    EXPECT_EQ(result.terms[0].snippets[1499].match, "Word");
    EXPECT_EQ(result.terms[0].snippets[1500].match, "WORD");

    const std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(engine.scan(text, {"word"}, {}, stop.get_token()).result());
}

TEST(CoreEngine, GivesNoSumsWhenAnySliceFails)
{
    const TemporaryFolder folder;
    CoreEngine engine = engineWith(folder, R"(scanText: text => ({
        terms: text.includes("!") ? [] : [{term: "a", count: 1, snippets: []}], matched: 1, total: 1}))");
    const QByteArray text = filler(CoreEngine::sliceBytes + 5000);

    EXPECT_EQ(engine.scan(text, {"a"}, {}).result().value().total, 2);
    EXPECT_FALSE(engine.scan("!" + text, {"a"}, {}).result());
    EXPECT_FALSE(engine.scan(text + "!", {"a"}, {}).result());
}

TEST(CoreEngine, ScansALineLongerThanASlice)
{
    CoreEngine engine;
    const QByteArray line = "café" + QByteArray(2 * CoreEngine::sliceBytes, '.') + "café";
    EXPECT_EQ(engine.scan(line + "\ncafé", {"café"}, {}).result().value().total, 3);
}

TEST(CoreEngine, LosesNoMatchAtTheEndOfASlice)
{
    CoreEngine engine;
    const QByteArray text
        = filler(CoreEngine::sliceBytes - 2) + "visa\nsponsor-\nship North-\nSouth\n" + filler(100);
    EXPECT_EQ(
        engine.scan(text, {"visa sponsorship", "sponsorship", "North-South"}, {}).result().value().total, 3);
}

} // namespace quorvel::test
