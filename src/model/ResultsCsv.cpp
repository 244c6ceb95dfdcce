/*
 * Turns the document table into CSV bytes: a heading line, then one row for each document in the
 * order given by DocumentList::sorted(). Headings and text fields go through joinedFields(), which
 * does the quoting, while the count columns are added behind them as bare numbers. Nothing is
 * written to disk here.
 */
#include "model/ResultsCsv.h"

#include "model/DocumentList.h"

#include <QFileInfo>

#include <algorithm>

namespace quorvel {
namespace {

constexpr auto byteOrderMark = "\xEF\xBB\xBF";
constexpr auto endOfLine = "\r\n";

QByteArray joinedFields(const QStringList& fields)
{
    const auto needsQuotes
        = [](char byte) { return byte == ',' || byte == '"' || byte == '\n' || byte == '\r'; };
    QByteArrayList quoted;
    for (const QString& field : fields) {
        QByteArray bytes = field.toUtf8();
        // Quotes inside a field are doubled before it is wrapped, so red, 5" wide becomes "red,
        // 5"" wide". A field without special characters goes out unchanged.
        quoted.append(std::ranges::any_of(bytes, needsQuotes) ? '"' + bytes.replace('"', "\"\"") + '"'
                                                              : bytes);
    }
    return quoted.join(',');
}

/// Names come from strangers and from the titles of web pages, and a spreadsheet would run this one.
QString neverAFormula(const QString& name)
{
    return !name.isEmpty() && QStringView(u"=+-@\t\r").contains(name.front()) ? '\'' + name : name;
}

QString termsFound(const FileItem& file, qsizetype termCount)
{
    switch (file.status) {
    case FileItem::Status::reading:
        return "reading";
    case FileItem::Status::failed:
        return file.failure;
    case FileItem::Status::ready:
        break;
    }
    // With 3 of 5 words matched this gives 3/5. A document that is ready but has no result shows
    // 0/5.
    return QString("%1/%2").arg(file.result ? file.result->matched : 0).arg(termCount);
}

QByteArray rowOf(const FileItem& file, qsizetype termCount)
{
    const ScanResult result = file.result.value_or(ScanResult());
    QStringList missing;
    QByteArray counts;
    for (const TermResult& term : result.terms) {
        if (term.count == 0)
            missing.append(term.term);
        // Digits need no quoting, so counts can bypass joinedFields(). They follow the order of
        // result.terms, which must be that of the headings for a count to stand under its own
        // word.
        counts.append(',').append(term.count == 0 ? QByteArrayLiteral("0") : QByteArray::number(term.count));
    }
    return joinedFields({neverAFormula(file.name()), QFileInfo(file.url.toLocalFile()).path(),
                         termsFound(file, termCount), QString::number(result.total), missing.join("; ")})
        + counts;
}

} // namespace

QByteArray resultsCsv(const DocumentList& documents, const QStringList& terms)
{
    const QStringList headings = {"File", "Folder", "Terms found", "Total matches", "Missing"};
    QByteArray csv = byteOrderMark + joinedFields(headings + terms) + endOfLine;
    for (const QUrl& url : documents.sorted())
        csv.append(rowOf(*documents.find(url), terms.size())).append(endOfLine);
    return csv;
}

} // namespace quorvel
