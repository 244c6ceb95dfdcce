#pragma once

#include <QMap>
#include <QPageLayout>
#include <QPageRanges>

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

/// Hands the job to its printer or writes its file. Blocks. Throws an Error with the text to show.
void submit(const PrintJob& job);

} // namespace quorvel
