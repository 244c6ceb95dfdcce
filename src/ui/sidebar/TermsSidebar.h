/*
 * Declares the sidebar, which is built completely in its constructor and then follows the model,
 * the overlay and the captures by signals. It keeps a reference to the model, which must therefore
 * outlive it.
 */
#pragma once

#include <QWidget>

class QScrollArea;

namespace quorvel {

class Dialogs;
class DocumentsPane;
class PageCapture;
class ScanModel;
class ScreenOverlay;
class ScrollCapture;

/// The column in which the user works with words.
class TermsSidebar : public QWidget {
public:
    TermsSidebar(ScanModel& model, ScreenOverlay& overlay, PageCapture& pageCapture,
                 ScrollCapture& scrollCapture, Dialogs& dialogs, DocumentsPane& pane,
                 QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLayout* makeWordList(const ScreenOverlay& overlay, Dialogs& dialogs);
    QLayout* makeEditor();
    QWidget* makeOptions();
    void scrollInto(QLayout* sections);

    ScanModel& m_model;
    // Set before the sections are made, and filled by scrollInto(); minimumSizeHint() relies on
    // its widget being there.
    QScrollArea* m_scrollArea;
};

} // namespace quorvel
