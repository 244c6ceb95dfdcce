#include "workers/ReaderPool.h"

#include "platform/InstalledTree.h"
#include "workers/Jobs.h"
#include "workers/ReaderServer.h"

#include <unistd.h>

namespace quorvel {
namespace {

/// Documents that one reader reads before it is ended. Each reader costs about two milliseconds of the
/// kernel's time to fork and to end, which a reader for every document would add to a small one's reading.
constexpr int jobsPerReader = 16;

qint64 physicalMemory()
{
    return qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

/// Reading takes a quarter of the memory, but never so little that a large document cannot be read.
qint64 memoryLimit()
{
    return std::clamp(physicalMemory() / 4, qint64{2} << 30, qint64{8} << 30);
}

/// Seven times the slowest real document that we know of: a scan of 100 pages, all recognised, took 250 s on
/// a busy machine; the manual of 2,400 pages takes five seconds. A long reading gives its place to the next
/// document meanwhile, so a generous limit holds up nothing else.
constexpr auto overallLimit = std::chrono::minutes(30);

template <typename Value>
Value decoded(std::optional<Value> value)
{
    if (!value)
        throw ReadError(DocumentText::Failure::unreadable);
    return std::move(*value);
}

} // namespace

ReaderPool::Options ReaderPool::defaults()
{
    // What the readers send at once is bounded as the texts that the window keeps are, though never so
    // tightly that the largest text cannot come.
    const auto arriving = std::make_shared<ArrivingBytes>(
        std::max(physicalMemory() / 4, Jobs::maxOutcomeBytes(Wire::Job::extract)));
    return {.program = InstalledTree::path(InstalledTree::readerFile),
            .limits = {.stall = std::chrono::seconds(30),
                       .overall = overallLimit,
                       .memoryBytes = memoryLimit(),
                       .arriving = arriving}};
}

ReaderPool::ReaderPool(Options options)
    : m_options(std::move(options))
    , m_sweeper([this] { endIdleOnes(); })
{
}

ReaderPool::~ReaderPool()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_sweeper.join();
}

ReaderPool& ReaderPool::shared()
{
    // Never destroyed: quitting does not wait for a read.
    static auto* const readers = new ReaderPool;
    return *readers;
}

int ReaderPool::idleCount() const
{
    const std::scoped_lock lock(m_mutex);
    return int(m_idle.size());
}

std::unique_ptr<ReaderProcess> ReaderPool::checkOut(bool fresh, bool& reused)
{
    reused = false;
    std::shared_ptr<ReaderServer> server;
    {
        std::unique_lock lock(m_mutex);
        while (!fresh && !m_idle.empty()) {
            Idle idle = std::move(m_idle.back());
            m_idle.pop_back();
            // One that was ended meanwhile, say for want of memory, must not cost the next document.
            if (idle.process->isWaiting()) {
                reused = true;
                m_jobsDone.emplace(idle.process.get(), idle.jobsDone);
                return std::move(idle.process);
            }
            lock.unlock();
            idle.process.reset();
            lock.lock();
        }
        if (!m_server)
            m_server = std::make_shared<ReaderServer>(m_options.program, m_options.arguments);
        server = m_server;
    }
    auto process = std::make_unique<ReaderProcess>(std::move(server), m_options.limits);
    const std::scoped_lock lock(m_mutex);
    m_jobsDone.emplace(process.get(), 0);
    return process;
}

void ReaderPool::checkIn(std::unique_ptr<ReaderProcess> process)
{
    std::unique_lock lock(m_mutex);
    const auto lent = m_jobsDone.find(process.get());
    const int jobsDone = lent == m_jobsDone.end() ? jobsPerReader : lent->second + 1;
    if (lent != m_jobsDone.end())
        m_jobsDone.erase(lent);
    // What one document can reach in a reader that it has taken over is bounded by how many follow it there.
    if (!process->isUsable() || jobsDone >= jobsPerReader) {
        lock.unlock();
        process.reset();
        return;
    }
    m_idle.push_back({std::move(process), std::chrono::steady_clock::now(), jobsDone});
    m_changed.notify_all();
}

void ReaderPool::endIdleOnes()
{
    std::unique_lock lock(m_mutex);
    while (!m_ending) {
        const auto now = std::chrono::steady_clock::now();
        std::vector<std::unique_ptr<ReaderProcess>> ended;
        std::erase_if(m_idle, [&](Idle& idle) {
            if (now - idle.since < m_options.idleLimit)
                return false;
            ended.push_back(std::move(idle.process));
            return true;
        });
        // The server goes with the last idle reader; readers still at work keep it till they end.
        std::shared_ptr<ReaderServer> server;
        if (!ended.empty() && m_idle.empty())
            server = std::move(m_server);
        if (!ended.empty()) {
            lock.unlock();
            ended.clear();
            server.reset();
            lock.lock();
            continue;
        }
        if (m_idle.empty())
            m_changed.wait(lock);
        else
            m_changed.wait_until(lock, m_idle.front().since + m_options.idleLimit);
    }
    std::vector<Idle> idle = std::move(m_idle);
    m_server.reset();
    lock.unlock();
    idle.clear();
}

std::optional<QByteArray> ReaderPool::run(QByteArrayView job, qint64 maxOutcomeBytes,
                                          const QStringList& files, const DocumentText::Progress& progress,
                                          std::stop_token stop, ReaderProcess::Stopping stopping)
{
    for (bool again = false;; again = true) {
        bool reused = false;
        std::unique_ptr<ReaderProcess> process = checkOut(again, reused);
        try {
            std::optional<QByteArray> outcome
                = process->run(job, maxOutcomeBytes, files, progress, stop, stopping);
            checkIn(std::move(process));
            return outcome;
        } catch (const ReadError&) {
            const bool tryAgain = reused && process->vanishedUnheard() && !stop.stop_requested();
            checkIn(std::move(process));
            if (!tryAgain)
                throw;
        } catch (...) {
            checkIn(std::move(process));
            throw;
        }
    }
}

DocumentText::Extracted ReaderPool::extract(const QString& path, const DocumentText::Progress& progress,
                                            std::stop_token stop)
{
    std::optional<QByteArray> outcome
        = run(Jobs::encode(Jobs::Extract{path}), Jobs::maxOutcomeBytes(Wire::Job::extract),
              Jobs::filesOf(path), progress, stop);
    if (!outcome)
        throw ReadError(DocumentText::Failure::unreadable);
    return decoded(Jobs::decodeExtracted(std::move(*outcome)));
}

std::optional<QByteArray> ReaderPool::copy(const HighlightedCopy::Request& request, std::stop_token stop)
{
    const std::optional<QByteArray> outcome
        = run(Jobs::encode(request), Jobs::maxOutcomeBytes(Wire::Job::copy), Jobs::filesOf(request.path), {},
              stop, ReaderProcess::Stopping::politely);
    if (!outcome)
        return std::nullopt;
    return decoded(Jobs::decodeCopied(*outcome));
}

std::shared_ptr<ReaderPages> ReaderPool::openPages(const QByteArray& pdf)
{
    // Not from the idle ones: this process will hold the document, and is ended with it.
    bool reused = false;
    std::unique_ptr<ReaderProcess> process = checkOut(true, reused);
    {
        const std::scoped_lock lock(m_mutex);
        m_jobsDone.erase(process.get());
    }
    const std::optional<QByteArray> outcome
        = process->run(Jobs::encodePages(pdf), Jobs::maxOutcomeBytes(Wire::Job::openPages), {}, {}, {});
    QList<QSizeF> sizes = decoded(Jobs::decodePageSizes(outcome.value_or(QByteArray())));
    return std::make_shared<ReaderPages>(std::move(process), std::move(sizes));
}

QByteArray ReaderPool::printSheets(const PrintJob& job)
{
    return run(Jobs::encode(job), Jobs::maxOutcomeBytes(Wire::Job::printSheets), {}, {}, {})
        .value_or(QByteArray());
}

QString ReaderPool::selfTest(const QString& what)
{
    const std::optional<QByteArray> outcome
        = run(Jobs::encodeSelfTest(what), Jobs::maxOutcomeBytes(Wire::Job::selfTest), {}, {}, {});
    return decoded(Jobs::decodeText(outcome.value_or(QByteArray())));
}

ReaderPages::ReaderPages(std::unique_ptr<ReaderProcess> process, QList<QSizeF> sizes)
    : m_process(std::move(process))
    , m_sizes(std::move(sizes))
{
}

QImage ReaderPages::draw(int page, double pixelsPerPoint, const QRect& pixels) const
{
    const std::scoped_lock lock(m_mutex);
    if (!m_process->isUsable())
        return {};
    try {
        // No larger than the part asked for, whatever the reader says.
        const Jobs::Page job{page, pixelsPerPoint, pixels};
        const std::optional<QByteArray> outcome
            = m_process->run(Jobs::encode(job), Jobs::maxOutcomeBytes(job), {}, {}, {});
        return Jobs::decodePicture(outcome.value_or(QByteArray()), pixels.size()).value_or(QImage());
    } catch (const Error&) {
        return {};
    }
}

namespace Reading {

DocumentText::Extracted extract(const QString& path, const DocumentText::Progress& progress,
                                std::stop_token stop)
{
    // Throws, as reading it would, for a file of no known kind.
    const DocumentText::Kind kind = DocumentText::kindOf(path);
    if (DocumentText::isPlainText(kind))
        return DocumentText::extract(path, kind, progress);
    return ReaderPool::shared().extract(path, progress, stop);
}

} // namespace Reading

} // namespace quorvel
