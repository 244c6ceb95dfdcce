#pragma once

#include "platform/web/BrowserProcess.h"
#include "platform/web/DevToolsConnection.h"

#include <QSize>
#include <QUrl>

namespace quorvel {

/// One page in a private browser that nobody sees. The browser lives as long as this object, which must
/// outlive the calls that it is answering: abort() ends them at once.
///
/// Every call has a time limit, and throws an Error when the page or the browser fails it.
class WebPage : public QObject {
    Q_OBJECT

public:
    struct TimeLimits {
        std::chrono::milliseconds load = std::chrono::seconds(30);
        std::chrono::milliseconds script = std::chrono::seconds(20);
        std::chrono::milliseconds exporting = std::chrono::seconds(120);
    };

    enum class Load { succeeded, failed, download };

    /// The size of the page's window is in CSS pixels.
    WebPage(QSize window, TimeLimits limits);

    QCoro::Task<Load> load(QUrl url);
    /// A loaded page may send the browser on to another. Waits for that one, if so.
    QCoro::Task<Load> followRedirection();

    /// Runs the body of an asynchronous function among the page's own scripts, and gives what it returns.
    QCoro::Task<QJsonValue> run(QString script);

    /// A PDF with one page: the top `height` CSS pixels as they look on screen, with real text.
    QCoro::Task<QByteArray> exportPdf(int height);

    /// Fails every call, waiting or still to come, with `reason`.
    void abort(const QString& reason);

Q_SIGNALS:
    /// A rough estimate from 0 to 1.
    void loadProgressed(double fraction);

private:
    enum class Stage { blank, receiving, parsed, loaded, failed, download };

    QCoro::Task<> openTab();
    QCoro::Task<QJsonObject> ask(DevToolsConnection::Command command, std::chrono::milliseconds limit);
    QCoro::Task<Load> awaitLoad(std::chrono::milliseconds limit);
    void post(const QString& method, const QJsonObject& parameters = {});
    void handleEvent(const QString& method, const QJsonObject& parameters);
    void setStage(Stage stage);
    bool isLoading() const;
    void endLoadWait();

    QSize m_window;
    TimeLimits m_limits;
    BrowserProcess m_browser;
    DevToolsConnection m_connection;
    QString m_session;
    QString m_mainFrame;
    Stage m_stage = Stage::blank;
    std::optional<QPromise<void>> m_loadWait;
};

} // namespace quorvel
