/*
 * Makes texts, files and word lists for the figures out of what pdftotext draws from seven
 * installed manuals. That text is read once and kept; longer texts repeat it, files are cuts of
 * it, and the words are ranked by their uses in it.
 */
#include "Corpus.h"

#include "Measuring.h"
#include "support/TemporaryFolder.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace quorvel::bench {
namespace {

const QByteArray& manualsText()
{
    static const QByteArray text = [] {
        QByteArray all;
        for (const char* name : {"R-FAQ", "R-admin", "R-data", "R-exts", "R-intro", "R-ints", "R-lang"})
            all += outputOf("pdftotext", {manualPath(name), "-"});
        return all;
    }();
    return text;
}

} // namespace

QString manualPath(const QString& name)
{
    return "/usr/share/R/doc/manual/" + name + ".pdf";
}

QByteArray englishText(qsizetype bytes)
{
    // One repeat more than fits makes the text longer than asked; the cut then falls after the
    // last newline within the limit, so the result may be somewhat shorter.
    QByteArray text = manualsText().repeated(bytes / manualsText().size() + 1);
    text.truncate(text.lastIndexOf('\n', bytes - 1) + 1);
    return text;
}

QStringList middlingWords(qsizetype count)
{
    // The thousand commonest words make up most of any text; the middling ones come next.
    constexpr qsizetype firstRank = 1000;
    constexpr qsizetype rankCount = 2000;

    QMap<QString, int> uses;
    for (const auto& word :
         QRegularExpression("\\b[a-z]{4,}\\b").globalMatch(QString(manualsText()).toLower()))
        ++uses[word.captured()];
    // Keys come in alphabetical order and the sort is stable, so words with equal counts keep a
    // fixed order.
    QStringList ranked = uses.keys();
    std::ranges::stable_sort(ranked, std::greater(), [&](const QString& word) { return uses[word]; });

    QStringList words;
    // A count of 100 takes ranks 1000, 1020 and so on to 2980; a count above 2000 would repeat
    // words.
    for (qsizetype index = 0; index < count; ++index)
        words << ranked.at(firstRank + index * rankCount / count);
    return words;
}

void writeSmallFiles(const test::TemporaryFolder& folder, qsizetype count)
{
    constexpr qsizetype fileBytes = 2000;
    // The spare 2,000 bytes make up for the part line that englishText cuts off, so that the last
    // file is filled too.
    const QByteArray text = englishText((count + 1) * fileBytes);
    for (qsizetype file = 0; file < count; ++file) {
        // Through QString, since a cut may fall within a character.
        folder.write(QString("%1/note %2.txt").arg(file / 100).arg(file),
                     QString::fromUtf8(text.mid(file * fileBytes, fileBytes)).toUtf8());
    }
}

double ripgrepSeconds(const QStringList& words, const QString& path)
{
    const test::TemporaryFolder folder;
    const QString list = folder.write("words", words.join('\n').toUtf8());
    // ripgrep exits with 1 when nothing matches, which secondsFor throws on, so some word must
    // occur in the path.
    return secondsFor("rg", {"-j1", "-i", "-w", "-F", "-o", "-f", list, path});
}

} // namespace quorvel::bench
