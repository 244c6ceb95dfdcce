#pragma once

#include "engine/MatchOptions.h"
#include "engine/ScanResult.h"

#include <QFuture>
#include <QStringList>
#include <QThreadPool>

#include <future>
#include <memory>
#include <optional>
#include <stop_token>

namespace quorvel {

class CoreScript;

/// A match, or the piece of one, within a line.
struct LineMatch {
    /// UTF-16 offsets within the line; `end` is not included.
    struct Range {
        qsizetype start = 0;
        qsizetype end = 0;

        bool operator==(const Range&) const = default;
    };

    int term = 0; ///< index into the word list
    Range range;
    bool continued = false; ///< the match began on an earlier line
    bool countOnly = false; ///< another word's match is painted here; this one is only counted

    bool operator==(const LineMatch&) const = default;
};

using LineMatches = QList<QList<LineMatch>>;

/// The bridge to the matching script. Calls may come from any thread and are answered one at a time, in
/// order, on the engine's own thread: the main thread awaits the future, a worker blocks on its result().
/// Nothing here fails loudly: without the script, or when it misbehaves, the answer is absent or empty.
class CoreEngine {
public:
    enum class CountOnly { leftOut, included };

    /// A longer text is scanned in slices of at least this size...
    static constexpr qsizetype sliceBytes = 4 * 1024 * 1024;
    /// ...and at most this one, which the script is lent without a copy.
    static constexpr qsizetype mostSliceBytes = sliceBytes + 1024 * 1024;
    static constexpr qsizetype maxSnippets = 2000;

    explicit CoreEngine(const QString& scriptPath = coreScriptPath());
    /// Answers the calls already made.
    ~CoreEngine();

    // The script loads while the application goes on starting; only these two wait for that.

    /// The text to show when the script is missing.
    const std::optional<QString>& loadError() const { return m_loaded.get().loadError; }
    /// The load error of a missing script.
    static QString missingScriptError();
    /// The automatic word colours, as hex colour texts. Never empty.
    const QStringList& palette() const { return m_loaded.get().palette; }

    /// Counts the words in a UTF-8 text. A text longer than `sliceBytes` is given up when `stop` asks.
    QFuture<std::optional<ScanResult>> scan(QByteArray text, QStringList terms, MatchOptions options,
                                            std::stop_token stop = {});

    /// The matches of each line, by their start. `joins[i]` says that line i continues on the next, so that a
    /// match may run over both; it may be empty.
    QFuture<LineMatches> matchLines(QStringList lines, QStringList terms, MatchOptions options,
                                    QList<bool> joins = {}, CountOnly countOnly = CountOnly::leftOut);

    /// Splits a word list as typed into its words.
    QFuture<QStringList> parseTerms(QString input);

    /// Where a scan of a UTF-8 text with these words ends its slices, the end of the text included, so that a
    /// copy finds just the matches that were counted.
    QFuture<QList<qsizetype>> sliceEnds(QByteArray text, QStringList terms, MatchOptions options,
                                        std::stop_token stop = {});

private:
    struct Loaded {
        std::optional<QString> loadError;
        QStringList palette;
    };

    static QString coreScriptPath();

    template <typename Call>
    auto enqueue(Call call);

    std::shared_future<Loaded> m_loaded;
    std::unique_ptr<CoreScript> m_script; ///< touched on the engine's thread only
    QThreadPool m_thread;
};

} // namespace quorvel
