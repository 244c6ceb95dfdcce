/*
 * Compares the reading and scanning of large folders with ripgrep, and then the memory and the
 * main loop of a model that takes in the same files. The speed figures run the probe as a separate
 * process, while the model lives in this one, where its memory and its turns can be read. Two word
 * lists give the extremes: words that match nowhere, and words that match about sixty times in a
 * file. The time for 10,000 files is measured first and serves again as the peer for 100,000.
 */
#include "Corpus.h"
#include "LongestTurn.h"
#include "Measuring.h"

#include "model/ScanModel.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"

#include <QMap>
#include <QRegularExpression>

#include <unistd.h>

namespace quorvel::bench {
namespace {

using test::TemporaryFolder;

constexpr qsizetype fileBytes = 4096;
constexpr double megabyte = 1e6;

/// Files of 4 KB of English, a hundred to a subfolder.
void writeNotes(const TemporaryFolder& folder, qsizetype count)
{
    const QByteArray text = englishText(2 << 20);
    // Walks through 2 MiB of text in steps of 4,096 bytes and starts over when a whole step no
    // longer fits, so at most 512 different contents recur, however many files are asked for. File
    // 250 goes to 2/note 250.txt.
    for (qsizetype file = 0, at = 0; file < count; ++file, at += fileBytes) {
        if (at + fileBytes > text.size())
            at = 0;
        // Through QString, since a cut may fall within a character.
        folder.write(QString("%1/note %2.txt").arg(file / 100).arg(file),
                     QString::fromUtf8(text.mid(at, fileBytes)).toUtf8());
    }
}

/// Words that are nowhere in the text.
QStringList missingWords(qsizetype count)
{
    QStringList words;
    for (qsizetype word = 0; word < count; ++word)
        words << QString("qzx%1vw").arg(word);
    return words;
}

/// A hundred words of the text that come about sixty times in 4 KB of it, all together.
QStringList frequentWords()
{
    constexpr qsizetype count = 100;
    constexpr double matchesInFile = 60;
    const QString text = QString::fromUtf8(englishText(2 << 20)).toLower();
    QMap<QString, qsizetype> uses;
    for (const auto& word : QRegularExpression("\\b[a-z]{4,}\\b").globalMatch(text))
        ++uses[word.captured()];
    // Turned into pairs with the count in front, so that sorting in descending order ranks by use
    // first and by word among equals.
    QList<std::pair<qsizetype, QString>> ranked;
    for (const auto& [word, used] : uses.asKeyValueRange())
        ranked.append({used, word});
    std::ranges::sort(ranked, std::greater());

    // The least frequent run of a hundred that still gives sixty matches.
    const double wanted = matchesInFile * static_cast<double>(text.size()) / fileBytes;
    qsizetype first = 0;
    // The ranks descend, so the sum of a run can only fall or stay as its start moves on, and the
    // first run below the target ends the search. A text of 2,097,152 characters is 512 files'
    // worth and wants 30,720 matches: with sums of 35,000, 31,000 and 30,000, the run that starts
    // at rank 1 is chosen. If even the first run falls short, rank 0 stays. At least a hundred
    // different words must exist.
    for (qsizetype start = 0; start + count <= ranked.size(); ++start) {
        qsizetype matches = 0;
        for (qsizetype rank = start; rank < start + count; ++rank)
            matches += ranked[rank].first;
        if (static_cast<double>(matches) < wanted)
            break;
        first = start;
    }
    QStringList words;
    for (qsizetype rank = first; rank < first + count; ++rank)
        words << ranked[rank].second;
    return words;
}

/// Runs the probe's scan of a folder.
double probeSeconds(const QStringList& words, const QString& path)
{
    const TemporaryFolder folder;
    // The list is written once, before the clock starts, and its folder lasts until the runs are
    // over.
    return secondsFor(builtProgram("quorvel-probe"),
                      {"scan", folder.write("words", words.join('\n').toUtf8()), path});
}

/// ripgrep with the same matching as ours, on one thread.
double ripgrepSeconds(const QStringList& words, const QString& path, const QStringList& output)
{
    const TemporaryFolder folder;
    const QString list = folder.write("words", words.join('\n').toUtf8());
    // It fails when it finds nothing.
    const QString command
        = "rg -j1 -i -w -F " + output.join(' ') + " -f \"$0\" \"$1\" > /dev/null; [ $? -le 1 ]";
    // The shell receives the list as $0 and the path as $1, both quoted, so spaces in them do no
    // harm. Status 0 or 1 from ripgrep becomes success, while 2, a real error, still makes
    // secondsFor throw.
    return secondsFor("sh", {"-c", command, list, path});
}

double residentMegabytes()
{
    const QByteArray pages = test::contentsOf("/proc/self/statm").split(' ').value(1);
    return pages.toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / megabyte;
}

/// The model in this process, for its memory and its turns.
class Model {
public:
    Model()
        : m_settings(m_folder.path("settings.json"))
        , m_model(m_engine, m_settings, m_dialogs)
    {
    }

    ScanModel& operator*() { return m_model; }
    ScanModel* operator->() { return &m_model; }

    void setWords(const QStringList& words)
    {
        m_model.setTermsText(words.join('\n'));
        // Waits out any work that the new words cause, so that a later measurement starts from a
        // model at rest.
        LongestTurn().runUntil([&] { return m_model.isSettled(); });
    }

    /// The longest turn while the folder's documents arrive and are read.
    double add(const QString& path)
    {
        // Made before the call to add, so that work done within that call counts as part of the
        // first turn.
        LongestTurn turns;
        m_model.add({QUrl::fromLocalFile(path)});
        turns.runUntil([&] { return m_model.isSettled(); });
        return turns.milliseconds();
    }

private:
    // The order matters: the settings need the folder's path, and the model is built on the
    // engine, settings and dialogs. Declared last, it's also destroyed first.
    TemporaryFolder m_folder;
    CoreEngine m_engine;
    Settings m_settings;
    test::ScriptedDialogs m_dialogs;
    ScanModel m_model;
};

void measureMemory(const QStringList& words, const QString& path)
{
    Model model;
    model.setWords(words);
    // The baseline comes after the words are set, so that the gain is due to the documents.
    const double before = residentMegabytes();
    model.add(path);
    const double gained = residentMegabytes() - before;

    double kept = 0;
    // Adds up what the model has to hold: a text of 4,096 bytes counts as 8,192, and a snippet of
    // 65 characters as 130 bytes at two bytes each. Documents without a text or a result add
    // nothing. The gain is to stay within this sum, as the aimed ratio is left at 1.
    for (const FileItem& file : model->files()) {
        kept += 2 * static_cast<double>(file.text.value_or(QByteArray()).size());
        for (const TermResult& term : file.result.value_or(ScanResult()).terms) {
            for (const Snippet& snippet : term.snippets)
                kept += static_cast<double>(
                    (snippet.before.size() + snippet.match.size() + snippet.after.size()) * sizeof(QChar));
        }
    }
    report({.name = "Memory of the model after them",
            .ours = gained,
            .peerName = "2 × texts + snippets' characters",
            .peer = kept / megabyte,
            .unit = "MB"});
}

const Section folders("folders", [] {
    const TemporaryFolder tenThousand;
    writeNotes(tenThousand, 10'000);

    const QStringList missing = missingWords(100);
    const double missingInTen = probeSeconds(missing, tenThousand.path());
    report({.name = "Read and scan 10,000 files of 4 KB, no match",
            .ours = missingInTen,
            .peerName = "rg -j1 -c",
            .peer = ripgrepSeconds(missing, tenThousand.path(), {"-c"}),
            .aimedRatio = 2});

    const QStringList frequent = frequentWords();
    report({.name = "The same with 60 matches each, snippets kept",
            .ours = probeSeconds(frequent, tenThousand.path()),
            .peerName = "rg -j1 --json",
            .peer = ripgrepSeconds(frequent, tenThousand.path(), {"--json"}),
            .aimedRatio = 1.5});
    // Comes before the model of 100,000 documents: memory that a larger model had freed in this
    // process could be used again and hide the gain.
    measureMemory(frequent, tenThousand.path());

    const TemporaryFolder hundredThousand;
    writeNotes(hundredThousand, 100'000);
    // Ten times the files may take 10.5 times as long, which leaves 5% for anything that doesn't
    // grow evenly.
    report({.name = "Read and scan 100,000 files of 4 KB, no match",
            .ours = probeSeconds(missing, hundredThousand.path()),
            .peerName = "10,000 of them",
            .peer = missingInTen,
            .aimedRatio = 10.5});

    Model model;
    model.setWords(missing);
    report({.name = "Longest turn: 100,000 documents arriving and being read",
            .ours = model.add(hundredThousand.path()),
            .peerName = "a limit of",
            .peer = 50,
            .unit = "ms"});
});

} // namespace
} // namespace quorvel::bench
