#pragma once

#include "overlay/ChangeDetector.h"
#include "overlay/OverlayPanel.h"
#include "platform/Clock.h"
#include "platform/desktop/Screen.h"

#include <QCoro/QCoroTask>

#include <stop_token>

namespace quorvel {

class Dialogs;
class ScanModel;

/// Highlight on Screen: follows the front window of other applications, reads it whenever its picture
/// changes, and marks the model's words on it. Main thread only.
class ScreenOverlay : public QObject {
    Q_OBJECT

public:
    /// Recognises a screenshot, on a background thread. Throws an Error.
    using Reader = std::function<ScreenScanner::Reading(const QImage&)>;

    static ScreenOverlay& shared();

    /// For each of so many words, the number of its matches. The boxes of one match count once.
    static QList<int> counts(const QList<HighlightBox>& boxes, qsizetype terms);

    ScreenOverlay(ScanModel& model, Screen& screen, Clock& clock, Dialogs& dialogs, Reader reader);
    ~ScreenOverlay() override;

    /// Where the screen cannot be seen, it explains that and stays off.
    void start();
    void stop();
    void toggle();

    bool isOn() const { return m_isOn; }
    const QString& status() const { return m_status; }
    /// By word, as of the last painting. It ends before the first word that has changed since.
    const QList<int>& termCounts() const { return m_termCounts; }
    /// The application whose window termCounts() describes.
    const QString& countsApp() const { return m_countsApp; }

    const OverlayPanel& panel() const { return m_panel; }

Q_SIGNALS:
    /// One of isOn(), status(), termCounts() and countsApp() may have changed.
    void changed();

private:
    void track();
    void loseTarget();
    void noteScroll();
    void clearHighlights();
    void startAfresh();

    void scanIfNeeded();
    QCoro::Task<> scan();
    QCoro::Task<> readIfChanged(TrackedWindow window, std::stop_token stop);
    QCoro::Task<> paint();
    void dropCountsOfChangedWords();
    void publish(const QString& status, const QList<int>& termCounts);
    void explainPermission();

    ScanModel& m_model;
    Screen& m_screen;
    Clock& m_clock;
    Dialogs& m_dialogs;
    const Reader m_reader;
    OverlayPanel m_panel;

    bool m_isOn = false;
    QString m_status;
    QList<int> m_termCounts;
    QStringList m_countedTerms;
    QString m_countsApp;

    std::unique_ptr<QObject> m_trackTimer;
    std::unique_ptr<QObject> m_scanTimer;
    std::optional<Clock::TimePoint> m_lastScroll;
    bool m_scanning = false;

    std::optional<TrackedWindow> m_target;
    std::shared_ptr<WindowCamera> m_camera; ///< of the target
    ChangeDetector m_changes;
    std::optional<ScreenScanner::Reading>
        m_reading; ///< of the target, as long as its words stay in their places

    std::stop_source m_lifetime;
    std::stop_source m_currentScan;
    std::stop_source m_currentPainting;
};

} // namespace quorvel
