/*
 * Shows the application's alerts, prompts, file choosers and print dialog, each on top of the
 * window in front. Choosing files and choosing a save path share one remembered folder, which
 * changes only when the user completes a choice. Printing asks in the foreground, then submits the
 * job in the background and raises an alert if that fails.
 */
#include "platform/Background.h"
#include "platform/Error.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/dialogs/AlertDialog.h"
#include "platform/desktop/dialogs/FileChooser.h"
#include "platform/printing/PrintDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace quorvel {
namespace {

// A modal window comes first, so a question asked from within a dialog lies over that dialog. Null
// when no window of the application is active.
QWidget* frontWindow()
{
    QWidget* const modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

class DesktopDialogs : public Dialogs {
public:
    int alert(const Alert& alert) override { return AlertDialog(alert, frontWindow()).choose(); }

    std::optional<QString> prompt(const Prompt& prompt) override
    {
        AlertDialog dialog(prompt.alert, frontWindow());
        const QLineEdit* const field = dialog.addTextField(prompt.placeholder, prompt.text);
        // Closing the dialog gives the last index, so it counts as cancelling only if the prompt
        // has at least two buttons.
        if (dialog.choose() != 0)
            return std::nullopt;
        return field->text();
    }

    QList<QUrl> chooseFiles() override
    {
        FileChooser chooser(m_lastFolder, frontWindow());
        if (chooser.exec() != QDialog::Accepted)
            return {};
        m_lastFolder = chooser.directory().absolutePath();
        return chooser.selectedUrls();
    }

    std::optional<QString> chooseSavePath(const SavePanel& panel) override
    {
        const QString extension = QMimeDatabase().mimeTypeForName(panel.mimeType).preferredSuffix();
        QFileDialog dialog(frontWindow(), "Save", panel.folder.isEmpty() ? m_lastFolder : panel.folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dressFileDialog(dialog);
        dialog.setMimeTypeFilters({panel.mimeType});
        // Qt would ask before the extension is added, so confirmReplacing() asks about the final
        // path instead.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(panel.suggestedName);

        // The panel takes whatever follows a dot for an extension, and would ask about the wrong file.
        while (dialog.exec() == QDialog::Accepted) {
            QString path = dialog.selectedFiles().value(0);
            // With the suffix pdf, "v1.2" becomes "v1.2.pdf", while "Report.PDF" stays as it is.
            if (!path.endsWith('.' + extension, Qt::CaseInsensitive))
                path += '.' + extension;
            // Declining to replace goes round the loop and shows the same dialog again.
            if (!QFileInfo::exists(path) || confirmReplacing(QFileInfo(path).fileName())) {
                m_lastFolder = QFileInfo(path).path();
                return path;
            }
        }
        return std::nullopt;
    }

    void print(const QByteArray& pdf, const QString& jobTitle) override
    {
        if (const auto job = askForPrintJob(pdf, jobTitle, frontWindow()))
            printInBackground(*job);
    }

    void beep() override { QApplication::beep(); }

private:
    bool confirmReplacing(const QString& name)
    {
        const Alert question = {"“" + name + "” already exists. Do you want to replace it?",
                                "Replacing it overwrites its contents.",
                                {"Replace", "Cancel"},
                                Alert::Consequence::destructive};
        return alert(question) == 0;
    }

    // The job is taken by value because the one in print() is gone while this coroutine waits.
    // Errors are caught here since print() drops the task.
    QCoro::Task<> printInBackground(PrintJob job)
    {
        try {
            co_await inBackground([job] { submit(job); });
        } catch (const Error& error) {
            alert({"Couldn't print " + job.title, error.description()});
        }
    }

    QString m_lastFolder = documentsFolder();
};

} // namespace

Dialogs& Dialogs::shared()
{
    static auto* const dialogs = new DesktopDialogs;
    return *dialogs;
}

} // namespace quorvel
