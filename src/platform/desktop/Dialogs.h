#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace quorvel {

/// All texts are shown as they are, never as markup.
struct Alert {
    enum class Consequence { harmless, destructive };

    /// Set on a destructive button, for the style to see.
    static constexpr auto destructiveProperty = "destructive";

    QString message;
    QString informativeText;
    /// The first is the default; Escape chooses the last.
    QStringList buttons = {"OK"};
    Consequence consequence = Consequence::harmless; ///< of the first button
};

/// An alert with a text field. Its first button confirms.
struct Prompt {
    Alert alert;
    QString placeholder;
    QString text;
};

struct SavePanel {
    QString mimeType;
    QString suggestedName;
    QString folder; ///< empty for the panel's own choice
};

/// The modal conversations with the user. Main thread only. Tests script the answers.
class Dialogs {
public:
    /// The real ones. They open over the active window.
    static Dialogs& shared();

    virtual ~Dialogs() = default;

    /// Gives the index of the chosen button.
    virtual int alert(const Alert& alert) = 0;
    /// Gives the text as typed, or none when the user declines.
    virtual std::optional<QString> prompt(const Prompt& prompt) = 0;
    /// Files and folders, any number of them; none when the user cancels.
    virtual QList<QUrl> chooseFiles() = 0;
    virtual std::optional<QString> chooseSavePath(const SavePanel& panel) = 0;
    /// Shows the print dialog and hands the PDF to the printer in the background. A failure is
    /// reported in an alert.
    virtual void print(const QByteArray& pdf, const QString& jobTitle) = 0;
    virtual void beep() = 0;
};

} // namespace quorvel
