/*
 * Turns the state of a document into the words shown or read aloud for it. The functions keep no
 * state apart from a constant table of type labels. coverage, coverageHelp and spokenRow branch on
 * shownStatus instead of the stored status, so they do not pass off counts of other words as those
 * of the current ones.
 */
#include "ui/documents/DocumentTexts.h"

#include "engine/FileKinds.h"

#include <QHash>

namespace quorvel::DocumentTexts {

QString kind(const FileItem& file)
{
    static const QHash<QString, QString> labels = {
        {"docx", "Word"}, {"doc", "Word"}, {"xlsx", "Excel"},  {"xlsm", "Excel"},        {"rtfd", "RTF"},
        {"htm", "HTML"},  {"txt", "Text"}, {"md", "Markdown"}, {"markdown", "Markdown"},
    };
    const QString extension = DocumentText::extensionOf(file.name());
    // An extension without a label is shown in capitals, so "pdf" becomes "PDF".
    return labels.value(extension, extension.toUpper()) + (file.usedOCR ? " · OCR" : "");
}

FileItem::Status shownStatus(const FileItem& file, const QStringList& terms)
{
    if (file.status == FileItem::Status::ready && !file.isCountedFor(terms))
        return FileItem::Status::reading;
    return file.status;
}

QString coverage(const FileItem& file, const QStringList& terms)
{
    switch (shownStatus(file, terms)) {
    case FileItem::Status::reading:
        return file.progress.value_or("Reading…");
    case FileItem::Status::failed:
        return file.failure;
    case FileItem::Status::ready:
        break;
    }
    // A ready document without a result counts as having none of the words, as in "0/5".
    return QString("%1/%2").arg(file.result ? file.result->matched : 0).arg(terms.size());
}

QString coverageHelp(const FileItem& file, const QStringList& terms)
{
    const FileItem::Status status = shownStatus(file, terms);
    if (status == FileItem::Status::failed)
        return file.failure;
    if (status == FileItem::Status::reading || !file.result)
        return {};

    // Keeps the order of the result: counts of 0, 4 and 0 for alpha, beta and gamma give "Missing:
    // alpha, gamma".
    QStringList missing;
    for (const TermResult& term : file.result->terms) {
        if (term.count == 0)
            missing.append(term.term);
    }
    return missing.isEmpty() ? "Contains every word" : "Missing: " + missing.join(", ");
}

QString spokenRow(const FileItem& file, const QStringList& terms)
{
    QString text = file.name() + ", " + kind(file);
    // Until there are counts for the current words, the row is read as name and kind alone.
    if (file.result && shownStatus(file, terms) == FileItem::Status::ready)
        text += QString(", %1 of %2 words, %3 matches")
                    .arg(file.matched())
                    .arg(terms.size())
                    .arg(file.total());
    return text;
}

QString summary(const FileItem& file)
{
    // The number of words comes from the result, not from the current list as in coverage, so it
    // fits the counts beside it.
    return QString("%1 of %2 words · ").arg(file.matched()).arg(file.result->terms.size())
        + matchCount(file.total()) + (file.usedOCR ? " · read with OCR" : "");
}

QString matchCount(qint64 count)
{
    // Zero takes the plural: "0 matches".
    return QString::number(count) + (count == 1 ? " match" : " matches");
}

} // namespace quorvel::DocumentTexts
