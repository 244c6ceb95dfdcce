#pragma once

#include "model/WordList.h"

namespace quorvel {

class Settings;

/// The named word lists, never none, and which of them is the current one. Every change is stored at once.
/// The calls that give a Boolean say whether they changed anything.
class WordLists {
public:
    explicit WordLists(Settings& settings);

    const QList<WordList>& all() const { return m_lists; }
    const WordList& current() const { return m_lists[m_current]; }

    void setCurrentText(const QString& text);
    bool select(const QUuid& id);
    /// The new list becomes the current one.
    void append(const QString& requestedName, const QString& text);
    bool renameCurrent(const QString& requestedName);
    bool deleteCurrent();

private:
    std::optional<qsizetype> indexOf(const QUuid& id) const;
    QString uniqueName(const QString& requestedName) const;
    void makeCurrent(qsizetype index);
    void saveLists();

    Settings& m_settings;
    QList<WordList> m_lists;
    qsizetype m_current = 0;
};

} // namespace quorvel
