#include "Corpus.h"
#include "LongestTurn.h"
#include "Measuring.h"
#include "OpenWindow.h"

#include "model/ScanModel.h"
#include "platform/Error.h"
#include "platform/settings/Settings.h"
#include "support/PdfFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/Waiting.h"
#include "support/ZipFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <unistd.h>

namespace quorvel::bench {
namespace {

using test::TemporaryFolder;

/// What a process holds, or nothing once it has gone.
QByteArray procFile(const QString& pid, const QString& name)
{
    QFile file("/proc/" + pid + '/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Its share of the memory that it holds with others, such as the pages of the libraries, and all of its own.
double proportionalMegabytes(const QString& pid)
{
    for (const QByteArray& line : procFile(pid, "smaps_rollup").split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() * 1024 / 1e6;
    }
    return 0;
}

/// The readers that this process has started and not yet ended.
QStringList readerProcesses()
{
    QStringList readers;
    const QString self = QString::number(getpid());
    for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        const QList<QByteArray> fields = procFile(pid, "stat").split(' ');
        // The name stands in parentheses, but a reader's has no space in it.
        if (fields.value(1) == "(quorvel-reader)" && fields.value(3) == self.toUtf8())
            readers += pid;
    }
    return readers;
}

void writeOrdinaryDocuments(const TemporaryFolder& folder)
{
    for (const QString& manual : {"R-FAQ", "R-data", "R-intro", "R-lang"})
        QFile::copy(manualPath(manual), folder.path(manual + ".pdf"));
    const QStringList words = middlingWords(40);
    for (int file = 0; file < 8; ++file)
        folder.write(QString("note %1.pdf").arg(file), test::textPdf({words.mid(file * 5, 5).join(' ')}));
}

void measureStallingDocuments()
{
    const TemporaryFolder ordinary;
    writeOrdinaryDocuments(ordinary);
    const TemporaryFolder mixed;
    writeOrdinaryDocuments(mixed);
    mixed.write("damaged scan 1.pdf", test::stallingPdf());
    mixed.write("damaged scan 2.pdf", test::stallingPdf2());

    const TemporaryFolder words;
    const QString wordsPath = words.write("words", middlingWords(40).join('\n').toUtf8());
    const auto scan = [&](const TemporaryFolder& folder) {
        return outputOf(builtProgram("quorvel-probe"), {"scan", wordsPath, folder.path()});
    };
    // Every row but those of the damaged scans, whose folder is another.
    const auto rows = [](QByteArray csv, const QString& folder) {
        QByteArrayList kept;
        for (const QByteArray& row : csv.replace(folder.toUtf8(), "").split('\n')) {
            if (!row.contains("damaged scan"))
                kept += row;
        }
        return kept;
    };
    if (rows(scan(mixed), mixed.path()) != rows(scan(ordinary), ordinary.path()))
        throw Error("The ordinary documents were counted otherwise beside the stalling ones.");

    const double stallSeconds = double(ReaderPool::defaults().limits.stall.count()) / 1000;
    report({.name = "Read and scan a folder with two stalling PDFs",
            .ours = secondsFor(builtProgram("quorvel-probe"), {"scan", wordsPath, mixed.path()}, 1),
            .peerName = "the stall limit",
            .peer = stallSeconds,
            .aimedRatio = 1.1});
}

/// 8 MB: 20,000 pages that share 6 MB of small shapes and a line of text. Each page takes a third of a second
/// or so, the whole half an hour on four threads, and the reading tells all the while that it gets on.
QByteArray endlessPdf()
{
    constexpr int pageCount = 20'000;
    constexpr int shapeCount = 200'000;
    QByteArray content;
    for (int shape = 0; shape < shapeCount; ++shape) {
        const QByteArray x = QByteArray::number(shape * 37 % 600);
        const QByteArray y = QByteArray::number(shape * 53 % 790);
        content += x + ' ' + y + " m " + x + ' ' + y + " 5 5 re f\n";
    }
    content += "BT /Text 10 Tf 72 720 Td (A page of shapes, with enough words to be read as text.) Tj ET";

    QByteArray file = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto add = [&](const QByteArray& object) {
        offsets += file.size();
        file += QByteArray::number(offsets.size()) + " 0 obj\n" + object + "\nendobj\n";
    };
    QByteArrayList kids;
    for (int page = 0; page < pageCount; ++page)
        kids += QByteArray::number(5 + page) + " 0 R";
    add("<< /Type /Catalog /Pages 2 0 R >>");
    add("<< /Type /Pages /Kids [" + kids.join(' ') + "] /Count " + QByteArray::number(pageCount) + " >>");
    add("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
    add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    for (int page = 0; page < pageCount; ++page)
        add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /Text 4 0 R >> >> "
            "/Contents 3 0 R >>");
    const qsizetype table = file.size();
    file += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        file += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    return file + "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1)
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
}

/// The manuals, and a letter in each of the other formats that a reader reads.
QStringList writeEightOrdinaryDocuments(const TemporaryFolder& folder)
{
    QStringList paths;
    for (const QString& manual : {"R-FAQ", "R-data", "R-intro", "R-lang"}) {
        paths += folder.path(manual + ".pdf");
        QFile::copy(manualPath(manual), paths.last());
    }
    const QByteArray words = middlingWords(40).join(' ').toUtf8();
    paths += folder.write(
        "letter.docx",
        test::zipArchive(
            {{"word/document.xml", "<document><body><p><r><t>" + words + "</t></r></p></body></document>"}}));
    paths += folder.write("letter.odt",
                          test::zipArchive({{"content.xml",
                                             "<document-content><body><text><p>" + words
                                                 + "</p></text></body></document-content>"}}));
    paths += folder.write("letter.rtf", "{\\rtf1 " + words + "}");
    paths += folder.write("page.html", "<html><body><p>" + words + "</p></body></html>");
    return paths;
}

void measureEndlessDocuments()
{
    const TemporaryFolder folder;
    const QByteArray endless = endlessPdf();
    QList<QUrl> endlessOnes;
    for (int copy = 1; copy <= 4; ++copy)
        endlessOnes += QUrl::fromLocalFile(folder.write(QString("endless %1.pdf").arg(copy), endless));
    QList<QUrl> ordinary;
    for (const QString& path : writeEightOrdinaryDocuments(folder))
        ordinary += QUrl::fromLocalFile(path);

    CoreEngine engine;
    Settings settings(folder.path("settings.json"));
    test::ScriptedDialogs dialogs;
    ScanModel model(engine, settings, dialogs);
    model.setTermsText(middlingWords(40).join('\n'));
    QElapsedTimer reading;
    reading.start();
    model.add(endlessOnes);
    model.add(ordinary);
    const auto counted = [&] {
        qsizetype count = 0;
        for (const FileItem& file : model.files())
            count += ordinary.contains(file.url) && file.status == FileItem::Status::ready
                && file.matched() > 0;
        return count;
    };
    constexpr auto patience = std::chrono::minutes(5);
    if (!test::eventually([&] { return counted() == ordinary.size(); }, patience))
        throw Error("The ordinary documents were not counted beside the endless ones.");
    const double seconds = double(reading.elapsed()) / 1000;
    if (!std::ranges::all_of(model.files(), [&](const FileItem& file) {
            return ordinary.contains(file.url) || file.status == FileItem::Status::reading;
        }))
        throw Error("An endless document ended before the ordinary ones were counted.");
    report({.name = "Count 8 documents behind 4 endless ones",
            .ours = seconds,
            .peerName = "the aim",
            .peer = 60,
            .aimedRatio = 1});
}

void measureIdleReaders()
{
    const TemporaryFolder folder;
    writeOrdinaryDocuments(folder);
    CoreEngine engine;
    Settings settings(folder.path("settings.json"));
    test::ScriptedDialogs dialogs;
    ScanModel model(engine, settings, dialogs);
    model.setTermsText(middlingWords(100).join('\n'));
    model.add({QUrl::fromLocalFile(folder.path())});
    if (!test::eventually([&] { return model.isSettled(); }))
        throw Error("The documents were not read.");

    const double own = proportionalMegabytes("self");
    double withReaders = own;
    for (const QString& reader : readerProcesses())
        withReaders += proportionalMegabytes(reader);
    report({.name = "Memory of an idle model with its idle readers",
            .ours = withReaders,
            .peerName = "without them",
            .peer = own,
            .unit = "MB",
            .aimedRatio = 2});
}

/// The peak of this process's resident memory.
double peakResidentMegabytes()
{
    for (const QByteArray& line : procFile("self", "status").split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024 / 1e6;
    }
    return 0;
}

/// Readers that a document has taken over, and that send progress lines without pause.
void measureFloodingReaders()
{
    using namespace std::chrono_literals;
    constexpr int floodSeconds = 10;
    ReaderPool::Options options = ReaderPool::defaults();
    options.program = builtProgram("quorvel-hostile-reader");
    options.arguments = {"progress-flood", QString::number(floodSeconds)};
    ReaderPool readers(options);
    OpenWindow window([&readers](const QString& path, const DocumentText::Progress& progress,
                                 std::stop_token stop) { return readers.extract(path, progress, stop); });
    window.model.setTermsText("flood");
    window.settle();
    QList<QUrl> documents;
    for (const QString name : {"one.docx", "two.docx", "three.docx", "four.docx"})
        documents += QUrl::fromLocalFile(window.folder.write(name, "PK"));

    LongestTurn turns;
    window.model.add(documents);
    // Its row and the detail pane both show its progress.
    window.model.setSelection(documents.first());
    turns.runUntil([&] {
        return window.model.isSettled() && window.model.files().size() == documents.size()
            && window.model.files().first().total() == 1;
    });
    turns.runFor(100ms);
    turns.report(QString("Longest turn while four readers flood the window for %1 s").arg(floodSeconds));
    report({.name = "Peak memory of the window meanwhile",
            .ours = peakResidentMegabytes(),
            .peerName = "limit",
            .peer = 200,
            .unit = "MB"});
}

const Section flooding("flooding", measureFloodingReaders);

const Section readers("readers", [] {
    measureStallingDocuments();
    measureEndlessDocuments();
    measureIdleReaders();
});

} // namespace
} // namespace quorvel::bench
