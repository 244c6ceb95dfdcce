#include "Corpus.h"
#include "LongestTurn.h"
#include "Measuring.h"

#include "model/ScanModel.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/ZipFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace quorvel::bench {
namespace {

using namespace std::chrono_literals;
using test::TemporaryFolder;

constexpr qsizetype megabyte = 1'000'000;

/// Runs the probe's scan of a folder.
class ProbeScan {
public:
    ProbeScan(const QStringList& words, const QString& path)
        : m_arguments{"scan", m_folder.write("words", words.join('\n').toUtf8()), path}
    {
    }

    double seconds() const { return secondsFor(builtProgram("quorvel-probe"), m_arguments); }

    double peakMegabytes() const
    {
        const QString peak = m_folder.path("peak");
        outputOf("time", QStringList{"-f", "%M", "-o", peak, builtProgram("quorvel-probe")} + m_arguments);
        return test::contentsOf(peak).toDouble() * 1024 / megabyte;
    }

private:
    TemporaryFolder m_folder;
    QStringList m_arguments;
};

/// Lines of English, each after a time, a level and a source.
QByteArray logText(qsizetype bytes)
{
    const QDateTime start({2024, 1, 1}, {0, 0}, Qt::UTC);
    QByteArray log;
    qint64 number = 0;
    for (const QByteArray& line : englishText(bytes).split('\n')) {
        if (line.isEmpty())
            continue;
        ++number;
        log += start.addMSecs(number * 37).toString(Qt::ISODateWithMs).toUtf8() + " INFO [worker-"
            + QByteArray::number(number % 16) + "] " + line + '\n';
        if (log.size() >= bytes)
            break;
    }
    return log.left(bytes);
}

void measurePdfs()
{
    const QStringList manuals = {"R-FAQ", "R-admin", "R-data", "R-exts", "R-intro", "R-ints", "R-lang"};
    const TemporaryFolder folder;
    for (int file = 0; file < 12; ++file)
        QFile::copy(manualPath(manuals[file % manuals.size()]), folder.path(QString("%1.pdf").arg(file)));

    const QStringList words = middlingWords(10);
    report({.name = "Read and scan a folder of twelve PDFs",
            .ours = ProbeScan(words, folder.path()).seconds(),
            .peerName = "pdfgrep",
            .peer = secondsFor("pdfgrep", {"-c", "-i", "-r", words.join('|'), folder.path()}),
            .aimedRatio = 0.45});
}

void measureLogs()
{
    const QStringList words = middlingWords(100);
    const QByteArray log = logText(10 * megabyte);
    {
        const TemporaryFolder folder;
        for (int file = 0; file < 20; ++file)
            folder.write(QString("server-%1.log").arg(file), log);
        report({.name = "Read and scan 200 MB of logs, 100 words",
                .ours = ProbeScan(words, folder.path()).seconds(),
                .peerName = "ripgrep",
                .peer = ripgrepSeconds(words, folder.path()),
                .aimedRatio = 1.2});
    }

    const TemporaryFolder folder;
    const qsizetype bytes = DocumentText::maxTextBytes;
    const QByteArray wholeLines = log.left(log.lastIndexOf('\n') + 1);
    const QString path
        = folder.write("huge.log", wholeLines.repeated(bytes / wholeLines.size()).leftJustified(bytes, '\n'));
    report({.name = "Peak memory for a log of 1 GiB",
            .ours = ProbeScan(words, path).peakMegabytes(),
            .peerName = "its size",
            .peer = static_cast<double>(bytes) / megabyte,
            .unit = "MB",
            .aimedRatio = 1.5});

    // As minified data or a text with only carriage returns is laid out.
    QFile::remove(path);
    const QString oneLine = folder.write("one line.log",
                                         QByteArray(wholeLines)
                                             .replace('\n', ' ')
                                             .repeated(bytes / wholeLines.size())
                                             .leftJustified(bytes, ' '));
    report({.name = "Peak memory for a text of 1 GiB without line feeds",
            .ours = ProbeScan(words, oneLine).peakMegabytes(),
            .peerName = "its size",
            .peer = static_cast<double>(bytes) / megabyte,
            .unit = "MB",
            .aimedRatio = 1.3});
}

void measureTurns(const QString& documents)
{
    const TemporaryFolder folder;
    CoreEngine engine;
    Settings settings(folder.path("settings.json"));
    test::ScriptedDialogs dialogs;
    ScanModel model(engine, settings, dialogs);
    model.setTermsText(middlingWords(100).join('\n'));
    const auto isSettled = [&] { return model.isSettled(); };

    LongestTurn adding;
    model.add({QUrl::fromLocalFile(documents)});
    adding.runUntil(isSettled);
    adding.report("Longest turn: adding 10,000 documents to the model");

    LongestTurn typing;
    for (const char* word : {"\nfunction", "\npackage", "\nvector"}) {
        for (const QChar key : QString(word)) {
            model.setTermsText(model.termsText() + key);
            typing.runFor(80ms);
        }
        // Long enough for a rescan to start, which the next word interrupts.
        typing.runFor(300ms);
    }
    typing.runUntil(isSettled);
    typing.report("Longest turn: typing, 10,000 documents in the model");

    LongestTurn removing;
    model.setSelection(model.sortedFiles().first());
    for (int removal = 0; removal < 20; ++removal) {
        model.remove({*model.selection()});
        removing.runFor(30ms);
    }
    model.clear();
    removing.runFor(30ms);
    removing.report("Longest turn: removing them from the model");
}

/// Each of the small text files as a Word document of one paragraph.
void writeSmallWordFiles(const TemporaryFolder& texts, const TemporaryFolder& folder)
{
    for (const QString& name : QDir(texts.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QFileInfo& text : QDir(texts.path(name)).entryInfoList(QDir::Files)) {
            const QByteArray escaped
                = QString::fromUtf8(test::contentsOf(text.filePath())).toHtmlEscaped().toUtf8();
            folder.write(name + '/' + text.completeBaseName() + ".docx",
                         test::zipArchive(
                             {{"word/document.xml",
                               "<document><body><p><r><t>" + escaped + "</t></r></p></body></document>"}}));
        }
    }
}

void measureSmallFiles()
{
    const TemporaryFolder thousand;
    const TemporaryFolder tenThousand;
    writeSmallFiles(thousand, 1000);
    writeSmallFiles(tenThousand, 10'000);

    const QStringList words = middlingWords(100);
    report({.name = "Read and scan 10,000 small text files",
            .ours = ProbeScan(words, tenThousand.path()).seconds(),
            .peerName = "1,000 of them",
            .peer = ProbeScan(words, thousand.path()).seconds(),
            .aimedRatio = 12});
    // Each is read in a reader process, the text files in this one.
    const TemporaryFolder wordFiles;
    writeSmallWordFiles(thousand, wordFiles);
    report({.name = "Read and scan 1,000 small Word files",
            .ours = ProbeScan(words, wordFiles.path()).seconds(),
            .peerName = "as text files",
            .peer = ProbeScan(words, thousand.path()).seconds(),
            .aimedRatio = 4});
    measureTurns(tenThousand.path());
}

const Section scanning("scanning", [] {
    measurePdfs();
    measureLogs();
    measureSmallFiles();
});

} // namespace
} // namespace quorvel::bench
