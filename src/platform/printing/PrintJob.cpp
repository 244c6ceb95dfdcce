/*
 * Makes the sheets of a print job and delivers them, to a CUPS printer when the job names one and
 * otherwise to a file. The sheets come from a replaceable function held in one static variable,
 * which submit() calls before it delivers anything. On the way to a printer the job's choices
 * become CUPS options, and scope guards release the CUPS objects and cancel a job that was not
 * finished.
 */
#include "platform/printing/PrintJob.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/printing/PrintSheets.h"

#include <QScopeGuard>

#include <cups/cups.h>

namespace quorvel {
namespace {

QMap<QString, QString> cupsOptionsOf(const PrintJob& job)
{
    QMap<QString, QString> options = {
        {"media", job.layout.pageSize().key()},
        {"copies", QString::number(job.copies)},
        {"Collate", job.collated ? "True" : "False"},
        {"print-color-mode", job.grayscale ? "monochrome" : "color"},
        {"print-scaling", "none"}, // the sheets already fit the paper
    };
    // Otherwise the printer's own order holds: one that stacks face up reverses every job.
    if (job.lastPageFirst)
        options.insert("outputorder", "reverse");
    // Inserted last, so that a printer option replaces an entry above with the same key.
    options.insert(job.printerOptions);
    return options;
}

[[noreturn]] void throwCupsError()
{
    // CUPS keeps only the latest error, so this has to follow the failed call directly. The text
    // is copied before unwinding starts, so cancelling the job can't replace it.
    throw Error(QString::fromUtf8(cupsLastErrorString()));
}

void sendToPrinter(const PrintJob& job, const QByteArray& sheets)
{
    // CUPS would ask for a password on the terminal, where nobody is looking.
    cupsSetPasswordCB2(
        [](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; },
        nullptr);

    // “Office/Draft” means the instance “Draft” of the printer “Office”; without a slash the
    // instance is empty and goes to CUPS as null.
    const QByteArray name = job.printer.section('/', 0, 0).toUtf8();
    const QByteArray instance = job.printer.section('/', 1).toUtf8();
    cups_dest_t* const printer
        = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, instance.isEmpty() ? nullptr : instance.constData());
    if (!printer)
        throw Error("The printer “" + job.printer + "” isn't available.");
    const auto freePrinter = qScopeGuard([&] { cupsFreeDests(1, printer); });

    cups_dinfo_t* const abilities = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, printer);
    if (!abilities)
        throwCupsError();
    const auto freeAbilities = qScopeGuard([&] { cupsFreeDestInfo(abilities); });

    int optionCount = 0;
    cups_option_t* options = nullptr;
    const auto freeOptions = qScopeGuard([&] { cupsFreeOptions(optionCount, options); });
    const QMap<QString, QString> chosen = cupsOptionsOf(job);
    for (const auto& [option, value] : chosen.asKeyValueRange())
        optionCount = cupsAddOption(option.toUtf8(), value.toUtf8(), optionCount, &options);

    const QByteArray title = job.title.toUtf8();
    int id = 0;
    // Codes up to this one are successes, so the job goes ahead even if some options were ignored,
    // substituted or in conflict.
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, printer, abilities, &id, title, optionCount, options)
        > IPP_STATUS_OK_CONFLICTING)
        throwCupsError();
    // An unfinished job would hold up the queue until the server gives up on it.
    auto cancelJob = qScopeGuard([&] { cupsCancelDestJob(CUPS_HTTP_DEFAULT, printer, id); });

    constexpr int isLastDocument = 1;
    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, printer, abilities, id, title, CUPS_FORMAT_PDF, 0, nullptr,
                              isLastDocument)
            != HTTP_STATUS_CONTINUE
        || cupsWriteRequestData(CUPS_HTTP_DEFAULT, sheets.constData(), sheets.size()) != HTTP_STATUS_CONTINUE
        || cupsFinishDestDocument(CUPS_HTTP_DEFAULT, printer, abilities) > IPP_STATUS_OK_CONFLICTING)
        throwCupsError();
    cancelJob.dismiss();
}

SheetMaker& sheetMaker()
{
    static SheetMaker maker = printSheets;
    return maker;
}

} // namespace

void makeSheetsWith(SheetMaker maker)
{
    sheetMaker() = std::move(maker);
}

void submit(const PrintJob& job)
{
    // Made before the printer or the file is touched, so a failure here leaves neither a queued
    // job nor a changed file.
    const QByteArray sheets = sheetMaker()(job);
    if (job.printer.isEmpty())
        writeAtomically(job.filePath, sheets);
    else
        sendToPrinter(job, sheets);
}

} // namespace quorvel
