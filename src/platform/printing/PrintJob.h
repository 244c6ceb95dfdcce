#pragma once

#include <QMap>
#include <QPageLayout>
#include <QPageRanges>

#include <functional>

namespace quorvel {

/// A PDF and what the user chose for it in the print dialog.
struct PrintJob {
    QByteArray pdf;
    QString title;

    QString printer;  ///< as CUPS names it; empty when printing to a file
    QString filePath; ///< used when there is no printer

    QPageLayout layout;
    QPageRanges pages; ///< empty for all
    int copies = 1;
    bool collated = true;
    bool lastPageFirst = false;
    bool grayscale = false;
    /// The choices that only a printer can carry out, such as two sides or a tray, as CUPS options.
    QMap<QString, QString> printerOptions;
};

/// Makes the sheets to print; printSheets() unless another way is set.
using SheetMaker = std::function<QByteArray(const PrintJob& job)>;
/// Call it once, before the first job.
void makeSheetsWith(SheetMaker maker);

/// Hands the job to its printer or writes its file. Blocks. Throws an Error with the text to show.
void submit(const PrintJob& job);

} // namespace quorvel
