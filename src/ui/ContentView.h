#pragma once

#include "ui/DocumentsPane.h"

#include <QWidget>

namespace quorvel {

class Dialogs;
class PageCapture;
class ScanModel;
class ScreenOverlay;
class ScrollCapture;
class Settings;
class Toolbar;

/// What the main window holds: the word list, with or without the documents beside it. It sets the window's
/// title.
class ContentView : public QWidget {
    Q_OBJECT

public:
    ContentView(ScanModel& model, ScreenOverlay& overlay, PageCapture& pageCapture,
                ScrollCapture& scrollCapture, Settings& settings, Dialogs& dialogs,
                QWidget* parent = nullptr);

    /// Shows the documents pane and opens the file chooser.
    void addFiles();

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent*) override;

private:
    void focusWordEditor();
    void showLayout();
    void showWindowTitle();
    void reportMissingEngine();

    ScanModel& m_model;
    Dialogs& m_dialogs;
    DocumentsPane m_pane;
    Toolbar* m_toolbar;
    QWidget* m_wordsSide;
    QWidget* m_documentsSide;
    bool m_importing = false;
};

} // namespace quorvel
