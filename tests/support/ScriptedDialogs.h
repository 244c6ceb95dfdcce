#pragma once

#include "platform/desktop/Dialogs.h"

#include <functional>

namespace quorvel::test {

/// Dialogs that answer at once from a script and remember what they were asked.
/// Where the script has run out, the user presses Escape.
class ScriptedDialogs : public Dialogs {
public:
    struct PrintJob {
        QByteArray pdf;
        QString title;
    };

    // The answers, each list used up from its front.
    QStringList buttonsToPress; ///< by label; an alert with a single button takes none
    QStringList textsToType;
    QList<QList<QUrl>> filesToChoose;
    QStringList savePathsToChoose;

    /// Runs inside every dialog, for what happens while one is open.
    std::function<void()> whileOpen = [] {};

    // What was asked, in order.
    QList<Alert> alerts;
    QList<Prompt> prompts;
    int fileChoosers = 0;
    QList<SavePanel> savePanels;
    QList<PrintJob> printJobs;
    int beeps = 0;

    /// Throws when the alert lacks the button that the script names.
    int alert(const Alert& alert) override;
    std::optional<QString> prompt(const Prompt& prompt) override;
    QList<QUrl> chooseFiles() override;
    std::optional<QString> chooseSavePath(const SavePanel& panel) override;
    void print(const QByteArray& pdf, const QString& jobTitle) override;
    void beep() override;
};

} // namespace quorvel::test
