#pragma once

#include <QStringList>

#include <iterator>
#include <utility>

namespace quorvel {

/// One match in its context.
struct Snippet {
    QString before;
    QString match;
    QString after;

    bool operator==(const Snippet&) const = default;
};

/// What was found of one word. There may be fewer snippets than matches.
struct TermResult {
    QString term;
    qint64 count = 0;
    QList<Snippet> snippets;

    bool operator==(const TermResult&) const = default;
};

/// A read-only list with a result for every word. Thousands of these are kept, and most words are missing
/// from most documents, so they can share the entries of the missing ones.
class TermResults {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = qsizetype;
        using value_type = TermResult;
        using pointer = const TermResult*;
        using reference = const TermResult&;

        Iterator() = default;
        Iterator(const TermResults* list, qsizetype index)
            : m_list(list)
            , m_index(index)
        {
        }

        reference operator*() const { return (*m_list)[m_index]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() { return *this = {m_list, m_index + 1}; }
        Iterator operator++(int) { return std::exchange(*this, {m_list, m_index + 1}); }
        bool operator==(const Iterator&) const = default;

    private:
        const TermResults* m_list = nullptr;
        qsizetype m_index = 0;
    };

    TermResults() = default;
    TermResults(QList<TermResult> results);
    TermResults(std::initializer_list<TermResult> results);
    /// The entries of `common`, but at each of `ownIndexes` (ascending, and all within `common`) the next
    /// one of `own`.
    TermResults(QList<TermResult> common, QList<qsizetype> ownIndexes, QList<TermResult> own);

    /// The entries of a document that holds none of the words.
    static QList<TermResult> nothingFound(const QStringList& terms);
    /// Keeps only the entries that differ from those of `common`, a list as long as this one.
    void shareWith(const QList<TermResult>& common);

    qsizetype size() const { return m_common.size(); }
    bool isEmpty() const { return m_common.isEmpty(); }
    const TermResult& operator[](qsizetype index) const;
    const TermResult& at(qsizetype index) const { return (*this)[index]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    bool operator==(const TermResults& other) const;

private:
    QList<TermResult> m_common;
    QList<qsizetype> m_ownIndexes; ///< ascending
    QList<TermResult> m_own;
};

} // namespace quorvel
