#pragma once

#include "capture/scroll/Settling.h"
#include "capture/stitcher/ScrollStitcher.h"
#include "platform/desktop/Screen.h"

#include <QUrl>

namespace quorvel {

class CaptureHUD;
class PageCapture;
class ScanModel;

/// Brings the whole of another application's long window into the document list, by the first road that is
/// open: as a web page, as the text that it hands over, or by scrolling it and stitching its screenshots.
/// Main thread only.
class ScrollCapture : public QObject {
    Q_OBJECT

public:
    /// What a window tells about itself.
    struct WindowContents {
        std::optional<QUrl> url;
        QString text;
    };
    /// Called on a background thread.
    using Reader = std::function<WindowContents(const TrackedWindow&, std::stop_token)>;

    static ScrollCapture& shared();

    ScrollCapture(ScanModel& model, Screen& screen, PageCapture& pageCapture, Reader reader,
                  ScrollTiming timing = {});
    ~ScrollCapture() override;

    bool isOn() const { return m_isOn; }
    /// Instructions, progress or an error; empty when there is nothing to say.
    const QString& status() const { return m_status; }

    /// Waits for the user to click a window, and captures it.
    void start();
    /// Ends the capture and saves what has been stitched.
    void done();

Q_SIGNALS:
    /// isOn() or status() changed.
    void changed();
    /// The result is on its way to the main window, which should come to the front.
    void activationRequested();

private:
    using Frame = ScrollStitcher::Frame;

    // A capture's coroutines share its stop token. Once that is stopped they touch nothing, since the
    // members may be the next capture's by then.
    QCoro::Task<> run(std::stop_token stop);
    QCoro::Task<> scrollAndStitch(std::stop_token stop);
    QCoro::Task<std::optional<Frame>> scrollToTop(std::stop_token stop);
    QCoro::Task<> scrollToEnd(std::stop_token stop);
    QCoro::Task<ScrollStitcher::Step::Kind> stitch(Frame frame, std::stop_token stop);
    QCoro::Task<bool> scroll(int points, Screen::Reach reach, std::stop_token stop);
    QCoro::Task<bool> deliver(std::function<bool()> post, std::stop_token stop);
    bool stillOn(const std::stop_token& stop);

    void stopLoop(const QString& status);
    void finishWithoutPictures();
    QCoro::Task<bool> saveAndList(std::function<QUrl()> save, QString failurePrefix);
    QCoro::Task<> savePage(ScrollStitcher stitcher, QString app);
    void publish(const QString& status);
    CaptureHUD& hud();

    ScanModel& m_model;
    Screen& m_screen;
    PageCapture& m_pageCapture;
    const Reader m_reader;
    const ScrollTiming m_timing;

    bool m_isOn = false;
    int m_captureNumber = 0; ///< counts the starts, so that a save can tell whether its capture is the latest
    QString m_status;
    ScrollStitcher m_stitcher;
    TrackedWindow m_target;
    std::shared_ptr<WindowCamera> m_camera;
    std::unique_ptr<CaptureHUD> m_hud;
    std::stop_source m_loop;
    std::stop_source m_lifetime;
};

} // namespace quorvel
