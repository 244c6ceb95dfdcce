#pragma once

#include "capture/PageRenderer.h"
#include "platform/desktop/TrackedWindow.h"

#include <QFuture>

namespace quorvel {

class Dialogs;
class ScanModel;
class Screen;

/// Brings a whole web page into the document list, as a PDF, and tells how far it has got. Main thread only.
class PageCapture : public QObject {
    Q_OBJECT

public:
    static PageCapture& shared();

    PageCapture(ScanModel& model, Screen& screen, Dialogs& dialogs, RenderTiming timing = {});
    ~PageCapture() override;

    bool busy() const { return m_busy; }
    /// One line; empty when idle.
    const QString& status() const { return m_status; }
    /// From 0 to 1.
    double progress() const { return m_progress; }
    /// The name of the application that the user was in before Quorvel, or "your browser".
    QString lastAppName() const;

    /// Captures the page at the address as typed, or for an empty one the page that the user was looking at.
    /// Returns at once, and does nothing while busy.
    void captureAddress(const QString& address);

    /// Waits for its turn, and finishes once the page is counted or its failure has been shown in an alert.
    /// Need not be awaited.
    QCoro::Task<> capture(QUrl url);

Q_SIGNALS:
    /// busy(), status() or progress() changed.
    void changed();
    void lastAppChanged();

private:
    QCoro::Task<> captureCurrentPage(std::stop_token stop);
    std::optional<QUrl> askForURL();
    QCoro::Task<QUrl> renderAndSave(QUrl url, std::stop_token stop);
    QCoro::Task<> listAndCount(QUrl file, std::stop_token stop);
    bool isBeingCounted(const QUrl& file) const;
    void publish(const QString& status, double progress);

    ScanModel& m_model;
    Screen& m_screen;
    Dialogs& m_dialogs;
    RenderTiming m_timing;

    bool m_busy = false;
    QString m_status;
    double m_progress = 0;
    std::optional<TrackedWindow> m_lastApp;
    bool m_findingAddress = false;
    QFuture<void> m_latestTurn;
    std::stop_source m_lifetime;
};

} // namespace quorvel
