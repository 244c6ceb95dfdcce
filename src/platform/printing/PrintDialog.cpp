#include "platform/printing/PrintDialog.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>

namespace quorvel {
namespace {

/// Where Qt's dialog leaves the CUPS options that QPrinter has no accessor for: names and values in turn.
constexpr auto cupsOptionsKey = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xFE00);

QString sidesOf(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto:
        break;
    }
    return "two-sided-long-edge";
}

QMap<QString, QString> printerOptionsOf(const QPrinter& printer)
{
    QMap<QString, QString> options = {{"sides", sidesOf(printer)}};
    const QStringList words = printer.printEngine()->property(cupsOptionsKey).toStringList();
    for (qsizetype index = 0; index + 1 < words.size(); index += 2)
        options.insert(words[index], words[index + 1]);
    // Only the chosen pages are sent, so the printer must not choose among them again.
    options.remove("page-ranges");
    return options;
}

/// Qt 6.4 judges the typed pages by the printer's, before it has passed them on, and so refuses them all.
void passOnTypedPages(QPrintDialog& dialog)
{
    if (const auto* const field = dialog.findChild<QLineEdit*>("pagesLineEdit")) {
        QObject::connect(field, &QLineEdit::textChanged, &dialog, [&dialog](const QString& pages) {
            dialog.printer()->setPageRanges(QPageRanges::fromString(pages));
        });
    }
}

} // namespace

std::optional<PrintJob> askForPrintJob(const QByteArray& pdf, const QString& title, QWidget* parent)
{
    QPrinter printer;
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    passOnTypedPages(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    return PrintJob{
        .pdf = pdf,
        .title = title,
        .printer = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString(),
        .filePath = printer.outputFileName(),
        .layout = printer.pageLayout(),
        .pages = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges(),
        .copies = printer.copyCount(),
        .collated = printer.collateCopies(),
        .lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst,
        .grayscale = printer.colorMode() == QPrinter::GrayScale,
        .printerOptions = printerOptionsOf(printer),
    };
}

} // namespace quorvel
