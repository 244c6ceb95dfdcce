/*
 * Keeps a list of results as a common list plus the entries that differ from it, and reads both as
 * one list. `shareWith` brings a list into this form. Iteration and comparison go through
 * `operator[]`, so lists that are stored differently still compare equal.
 */
#include "engine/TermResults.h"

#include <algorithm>

namespace quorvel {

TermResults::TermResults(QList<TermResult> results)
    : m_common(std::move(results))
{
}

TermResults::TermResults(std::initializer_list<TermResult> results)
    : m_common(results)
{
}

TermResults::TermResults(QList<TermResult> common, QList<qsizetype> ownIndexes, QList<TermResult> own)
    : m_common(std::move(common))
    , m_ownIndexes(std::move(ownIndexes))
    , m_own(std::move(own))
{
    Q_ASSERT(m_ownIndexes.size() == m_own.size());
}

QList<TermResult> TermResults::nothingFound(const QStringList& terms)
{
    QList<TermResult> results;
    for (const QString& term : terms)
        results.append({.term = term});
    return results;
}

void TermResults::shareWith(const QList<TermResult>& common)
{
    if (common.size() != size())
        return;
    TermResults shared(common);
    for (qsizetype index = 0; index < size(); ++index) {
        if (at(index) == common[index])
            continue;
        shared.m_ownIndexes.append(index);
        TermResult& own = shared.m_own.emplace_back(at(index));
        // Equal words may still hold separate copies of their characters; the assignment lets both
        // entries share one.
        if (own.term == common[index].term)
            own.term = common[index].term;
    }
    shared.m_ownIndexes.squeeze();
    shared.m_own.squeeze();
    *this = std::move(shared);
}

const TermResult& TermResults::operator[](qsizetype index) const
{
    // With own indexes 2 and 5, index 5 finds position 1 and gives `m_own[1]`, while index 3 stops
    // at 5 and falls back to the common entry.
    const auto own = std::lower_bound(m_ownIndexes.cbegin(), m_ownIndexes.cend(), index);
    return own != m_ownIndexes.cend() && *own == index ? m_own[own - m_ownIndexes.cbegin()] : m_common[index];
}

bool TermResults::operator==(const TermResults& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}

} // namespace quorvel
