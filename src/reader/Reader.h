#pragma once

#include "platform/pdf/PdfDocument.h"
#include "platform/sandbox/Sandbox.h"
#include "workers/Wire.h"

#include <QHash>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

namespace quorvel {

class CoreEngine;

/// Serves the jobs that arrive over the channel, one at a time, while a second thread listens for the next
/// job, a stop, or the channel's end, which ends the process at once.
class Reader {
public:
    enum class Fault { stall, crash, balloon, trickle };

    struct Options {
        /// For tests: what to do instead of reading a document of that file name.
        QHash<QString, Fault> faults;
        bool testJobs = false;
        Sandbox::Confinement confinement;
    };

    static Options optionsFrom(const QStringList& arguments);
    /// Where the libraries, fonts, language data and the matching script lie.
    static QStringList readablePaths();

    explicit Reader(Options options);
    ~Reader();

    void serve();

private:
    void listen();
    void send(Wire::Kind kind, QByteArrayView payload);
    QByteArray run(const Wire::Message& message, std::stop_token stop);
    QByteArray extract(const QByteArray& job);
    QByteArray copy(const QByteArray& job, std::stop_token stop);
    QByteArray openPages(const QByteArray& job);
    QByteArray drawPage(const QByteArray& job);
    QByteArray printSheets(const QByteArray& job);
    QByteArray selfTest(const QByteArray& job);
    void actOnFault(const QString& path);

    const Options m_options;
    std::mutex m_sending;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<Wire::Message> m_jobs;
    std::stop_source m_current;
    /// The number of the job under way, or of the last one.
    std::atomic<quint64> m_job = 0;
    std::unique_ptr<CoreEngine> m_engine;
    std::optional<PdfDocument> m_pages;
};

} // namespace quorvel
