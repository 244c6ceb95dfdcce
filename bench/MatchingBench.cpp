/*
 * Times the engine's scan in this process, first against ripgrep on the same English text, then
 * against itself on a shorter text. The growth figures use repetitive texts, where a scan that
 * starts over at each position would show. One engine serves the whole section.
 */
#include "Corpus.h"
#include "Measuring.h"

#include "engine/CoreEngine.h"
#include "support/TemporaryFolder.h"

namespace quorvel::bench {
namespace {

double scanSeconds(CoreEngine& engine, const QByteArray& text, const QStringList& words,
                   MatchOptions options = {})
{
    // Asking for the value within the timed work makes the time include the whole scan.
    return secondsFor([&] { engine.scan(text, words, options).result().value(); });
}

void measureAgainstRipgrep(CoreEngine& engine)
{
    const QByteArray text = englishText(qsizetype{64} << 20);
    const test::TemporaryFolder folder;
    const QString path = folder.write("english.txt", text);

    // Our scan reads from memory, while ripgrep's time includes its start and reading the file. At
    // 1,000 words ours is to take at most 0.7 of that time.
    for (const auto& [count, aim] : {std::pair(10, 1.5), std::pair(100, 1.5), std::pair(1000, 0.7)}) {
        const QStringList words = middlingWords(count);
        report({.name = QString("Scan 64 MiB of English, %1 words").arg(count),
                .ours = scanSeconds(engine, text, words),
                .peerName = "ripgrep",
                .peer = ripgrepSeconds(words, path),
                .aimedRatio = aim});
    }
}

/// Four times the text should take four times as long; quadratic growth would make it sixteen.
void measureGrowth(CoreEngine& engine, const QString& name, const QByteArray& unit, const QStringList& words)
{
    constexpr qsizetype megabyte = 1'000'000;
    const auto seconds = [&](qsizetype bytes) {
        // The two ends of the term “a b” enclose the whole run. A unit of 4 bytes is repeated
        // 1,000,000 times for 4 MB, so sizes stay alike between units. Whole words are off, or “a”
        // couldn't match inside one long word.
        return scanSeconds(engine, "a" + unit.repeated(bytes / unit.size()) + " b", words,
                           {.wholeWord = false});
    };
    // The aim of 6 lies between 4 for linear growth and 16 for quadratic.
    report({.name = "Scan 4 MB of " + name,
            .ours = seconds(4 * megabyte),
            .peerName = "1 MB of it",
            .peer = seconds(megabyte),
            .aimedRatio = 6});
}

const Section matching("matching", [] {
    CoreEngine engine;
    measureAgainstRipgrep(engine);
    measureGrowth(engine, "“a” for a, aa and aaa", "a", {"a", "aa", "aaa"});
    measureGrowth(engine, "spaces", " ", {"a b", "b"});
    measureGrowth(engine, "combining marks", "\u0301\u0323", {"a b", "b"});
});

} // namespace
} // namespace quorvel::bench
