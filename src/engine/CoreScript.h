#pragma once

#include "engine/CoreEngine.h"
#include "platform/script/ScriptContext.h"

namespace quorvel {

/// The matching script's members as typed, blocking calls. Lives on the engine's thread.
class CoreScript {
public:
    explicit CoreScript(const QString& path);

    bool isLoaded() const { return m_loaded; }

    // Each answer is absent when the script is missing, throws, or answers in another form.
    std::optional<QStringList> palette();
    std::optional<ScanResult> scanWhole(QByteArrayView text, const QStringList& terms, MatchOptions options);
    /// Count-only matches included, and impossible ones left out.
    std::optional<LineMatches> matchLines(const QStringList& lines, const QStringList& terms,
                                          MatchOptions options, const QList<bool>& joins);
    std::optional<QStringList> parseTerms(const QString& input);

    /// The first half of a scan. `snippetsHeld` tells how many snippets of each word earlier slices gave, to
    /// spare making too many more.
    ScriptAnswer askToScan(QByteArrayView text, const QStringList& terms, MatchOptions options,
                           const QList<qint64>& snippetsHeld = {});
    /// The second half, which any thread may do.
    static std::optional<ScanResult> readScan(const ScriptAnswer& answer);

private:
    const QString& termsJson(const QStringList& terms);
    const QString& optionsJson(MatchOptions options);

    ScriptContext m_context;
    bool m_loaded = false;
    ScriptContext::Function m_scanFn = nullptr;
    ScriptContext::Function m_scanFoundFn = nullptr;
    ScriptContext::Function m_matchLinesFn = nullptr;
    ScriptContext::Function m_parseFn = nullptr;

    // A rescan sends the same words with every document.
    QStringList m_latestTerms;
    QString m_latestTermsJson = "[]";
    QList<TermResult> m_nothingFound;
    MatchOptions m_latestOptions;
    std::optional<QString> m_latestOptionsJson;
};

} // namespace quorvel
