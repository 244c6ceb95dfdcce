#pragma once

#include <QWidget>

namespace quorvel {

class DetailSplit;
class DropHighlight;
class DropPrompt;
class ScanModel;
class Settings;

/// The main window's right side, which takes dropped files: the table above the detail pane, or a prompt
/// while there are no documents.
class DocumentsColumn : public QWidget {
    Q_OBJECT

public:
    DocumentsColumn(ScanModel& model, Settings& settings, QWidget* parent = nullptr);

Q_SIGNALS:
    void addFilesRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropTargeted(bool targeted);
    void refresh();

    ScanModel& m_model;
    DropPrompt* m_prompt;
    DetailSplit* m_split;
    DropHighlight* m_highlight;
    bool m_dropTargeted = false;
};

} // namespace quorvel
