/*
 * Runs the matching script on a single pool thread and returns the answers as futures. The
 * constructor queues the loading first, so each later call finds m_script set, and calls run in
 * the order in which they were queued. The destructor queues the script's release behind them and
 * waits.
 */
#include "engine/CoreEngine.h"

#include "engine/CoreScript.h"
#include "engine/SlicedScan.h"
#include "platform/InstalledTree.h"

#include <QPromise>

namespace quorvel {

// Not QtConcurrent::run: waiting for its future runs a queued call on the waiting thread.
template <typename Call>
auto CoreEngine::enqueue(Call call)
{
    // Shared, because the queued call may finish and be destroyed before future() is taken below.
    const auto promise = std::make_shared<QPromise<std::invoke_result_t<Call>>>();
    promise->start();
    m_thread.start([promise, call = std::move(call)] {
        promise->addResult(call());
        promise->finish();
    });
    return promise->future();
}

CoreEngine::CoreEngine(const QString& scriptPath)
{
    m_thread.setObjectName("CoreEngine");
    // One thread keeps the calls in order and lets them use m_script without a lock.
    m_thread.setMaxThreadCount(1);
    // An idle thread never expires, so the script stays on the thread that created it.
    m_thread.setExpiryTimeout(-1);

    const auto loaded = std::make_shared<std::promise<Loaded>>();
    m_loaded = loaded->get_future();
    m_thread.start([this, scriptPath, loaded] {
        m_script = std::make_unique<CoreScript>(scriptPath);
        Loaded state{.palette = m_script->palette().value_or(QStringList())};
        if (state.palette.isEmpty())
            state.palette = {"#ffe14d"};
        // Even after a failed load m_script is an object, so queued calls can still use the
        // pointer; the failure shows in loadError.
        if (!m_script->isLoaded())
            state.loadError = missingScriptError();
        loaded->set_value(std::move(state));
    });
}

CoreEngine::~CoreEngine()
{
    // The script is destroyed on its own thread, after the calls already queued, and before the
    // members they use go away.
    m_thread.start([this] { m_script.reset(); });
    m_thread.waitForDone();
}

QString CoreEngine::missingScriptError()
{
    return "Quorvel's matching engine (quorvel-core.js) is missing. Please reinstall Quorvel.";
}

QString CoreEngine::coreScriptPath()
{
    return InstalledTree::path(InstalledTree::coreScriptFile);
}

QFuture<std::optional<ScanResult>> CoreEngine::scan(QByteArray text, QStringList terms, MatchOptions options,
                                                    std::stop_token stop)
{
    return enqueue([this, text = std::move(text), terms = std::move(terms), options, stop = std::move(stop)] {
        // A text of exactly sliceBytes is still scanned whole. Only the sliced scan gets the stop
        // token.
        return text.size() <= sliceBytes ? m_script->scanWhole(text, terms, options)
                                         : scanInSlices(*m_script, text, terms, options, stop);
    });
}

QFuture<LineMatches> CoreEngine::matchLines(QStringList lines, QStringList terms, MatchOptions options,
                                            QList<bool> joins, CountOnly countOnly)
{
    return enqueue([=, this, lines = std::move(lines), terms = std::move(terms), joins = std::move(joins)] {
        std::optional<LineMatches> matches;
        if (!lines.isEmpty() && !terms.isEmpty())
            matches = m_script->matchLines(lines, terms, options, joins);
        // Without lines, terms or an answer, each line gets an empty list: three lines give three.
        if (!matches)
            return LineMatches(lines.size());

        // Drops surplus entries but adds none: five for three lines become three, while two stay
        // two.
        matches->resize(std::min(matches->size(), lines.size()));
        if (countOnly == CountOnly::leftOut) {
            for (QList<LineMatch>& line : *matches)
                line.removeIf([](const LineMatch& match) { return match.countOnly; });
        }
        return std::move(*matches);
    });
}

QFuture<QStringList> CoreEngine::parseTerms(QString input)
{
    // A failed parse and an input without terms both give an empty list.
    return enqueue(
        [this, input = std::move(input)] { return m_script->parseTerms(input).value_or(QStringList()); });
}

QFuture<QList<qsizetype>> CoreEngine::sliceEnds(QByteArray text, QStringList terms, MatchOptions options,
                                                std::stop_token stop)
{
    return enqueue([this, text = std::move(text), terms = std::move(terms), options, stop = std::move(stop)] {
        QList<qsizetype> ends;
        // Ends are offsets in the whole text: slices of 100 and 80 bytes give 100 and 180. After a
        // stop the list holds just the ends found so far.
        for (qsizetype start = 0; start < text.size() && !stop.stop_requested();)
            ends.append(start
                        += firstSliceEnd(*m_script, QByteArrayView(text).sliced(start), terms, options));
        return ends;
    });
}

} // namespace quorvel
