#pragma once

#include <QMainWindow>

#include <optional>

namespace quorvel {

class ContentView;
class Settings;

/// The one window. Closing only hides it, and it opens where it was last left.
class MainWindow : public QMainWindow {
public:
    /// Where it goes when no frame has been saved, given the part of the screen that panels leave free. The
    /// window manager's frame is included.
    static QRect firstFrame(const QRect& visible);

    /// Takes ownership of `content`.
    MainWindow(ContentView* content, Settings& settings);

    /// As the start with that token asked, if any.
    void bringForward(const QByteArray& activationToken = {});

protected:
    bool event(QEvent* event) override;

private:
    Settings& m_settings;
    /// Until the window manager has put its frame around the window, which it does only once it is shown.
    std::optional<QRect> m_firstFrame;
};

} // namespace quorvel
