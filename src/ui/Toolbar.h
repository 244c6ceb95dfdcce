#pragma once

#include <QTimer>
#include <QWidget>

class QToolButton;

namespace quorvel {

class Label;
class ScanModel;
class Settings;

/// The strip at the top of the main window: title, status line, document commands and the appearance control.
class Toolbar : public QWidget {
    Q_OBJECT

public:
    Toolbar(ScanModel& model, Settings& settings, QWidget* parent = nullptr);

    /// The title and the commands belong to the documents pane, and go with it.
    void setDocumentsShown(bool shown);

Q_SIGNALS:
    void addFilesRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    QWidget* makeTitles();
    QWidget* makeStatusLine();
    QWidget* makeCommands();

    void showTitle();
    void showDocumentCount();
    void showStatus();
    void showSelection();
    void noteUnreadableSettings(const Settings& settings);

    ScanModel& m_model;
    /// Said once, for a while, ahead of the work under way.
    QString m_notice;
    QString m_noticeToolTip;
    QTimer m_noticeEnd;
    QWidget* m_titles = nullptr;
    Label* m_title = nullptr;
    Label* m_subtitle = nullptr;
    QWidget* m_statusLine = nullptr;
    Label* m_status = nullptr;
    QWidget* m_spinner = nullptr;
    QWidget* m_warning = nullptr;
    QWidget* m_commands = nullptr;
    QWidget* m_print = nullptr;
    QToolButton* m_export = nullptr;
    QToolButton* m_remove = nullptr;
};

} // namespace quorvel
