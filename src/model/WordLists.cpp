/*
 * Keeps the word lists in memory together with the index of the current one, and writes changes
 * through to the settings. The lists are stored as one JSON value, the current list's identifier
 * as another, and its text once more under a key of its own. Changes to the lists go through
 * saveLists(), and a switch of the current one through makeCurrent().
 */
#include "model/WordLists.h"

#include "platform/settings/Settings.h"

#include <QSet>

namespace quorvel {
namespace {

constexpr auto termsKey = "terms";
constexpr auto listsKey = "wordLists";
constexpr auto currentListKey = "currentWordList";

} // namespace

WordLists::WordLists(Settings& settings)
    : m_settings(settings)
    , m_lists(wordListsFromJson(settings.value<QByteArray>(listsKey).value_or("")))
{
    if (m_lists.isEmpty())
        settings.setAsideUnusable(listsKey);
    // Lists written by hand get identifiers of their own, which should be the same at the next start.
    else if (settings.value<QByteArray>(listsKey) != toJson(m_lists))
        saveLists();
    // current() needs at least one element. This list starts from the separately stored words and
    // is not saved here; the next saveLists() does that.
    if (m_lists.isEmpty())
        m_lists.append({.name = "My Words", .text = settings.value<QString>(termsKey).value_or("")});
    // An identifier that matches no list falls back to the first one.
    if (const auto id = uuidFromCanonicalText(settings.value<QString>(currentListKey).value_or("")))
        m_current = indexOf(*id).value_or(0);
}

void WordLists::setCurrentText(const QString& text)
{
    // Stored before the comparison, so this key is brought up to date even when the list already
    // holds the same text.
    m_settings.set(termsKey, text);
    if (text == current().text)
        return;
    m_lists[m_current].text = text;
    saveLists();
}

bool WordLists::select(const QUuid& id)
{
    const auto index = indexOf(id);
    if (!index || id == current().id)
        return false;
    makeCurrent(*index);
    return true;
}

void WordLists::append(const QString& requestedName, const QString& text)
{
    m_lists.append({.name = uniqueName(requestedName), .text = text});
    saveLists();
    makeCurrent(m_lists.size() - 1);
}

bool WordLists::renameCurrent(const QString& requestedName)
{
    const QString name = requestedName.trimmed();
    if (name.isEmpty() || name == current().name)
        return false;
    m_lists[m_current].name = uniqueName(name);
    saveLists();
    return true;
}

bool WordLists::deleteCurrent()
{
    if (m_lists.size() < 2)
        return false;
    m_lists.removeAt(m_current);
    // After the removal m_current may point past the end, so it has to be reset before current()
    // is used again. Deleting index 2 selects index 1, and deleting index 0 selects the new first
    // list.
    makeCurrent(std::max<qsizetype>(m_current - 1, 0));
    saveLists();
    return true;
}

std::optional<qsizetype> WordLists::indexOf(const QUuid& id) const
{
    for (qsizetype index = 0; index < m_lists.size(); ++index) {
        if (m_lists[index].id == id)
            return index;
    }
    return std::nullopt;
}

QString WordLists::uniqueName(const QString& requestedName) const
{
    QSet<QString> taken;
    for (const WordList& list : m_lists)
        taken.insert(list.name.toLower());

    const QString trimmed = requestedName.trimmed();
    const QString base = trimmed.isEmpty() ? "Untitled List" : trimmed;
    QString name = base;
    // Names are compared without regard to case: if Travel and Travel 2 exist, a request for
    // travel becomes travel 3.
    for (int number = 2; taken.contains(name.toLower()); ++number)
        name = base + ' ' + QString::number(number);
    return name;
}

void WordLists::makeCurrent(qsizetype index)
{
    m_current = index;
    m_settings.set(currentListKey, canonicalText(current().id));
    m_settings.set(termsKey, current().text);
}

void WordLists::saveLists()
{
    m_settings.set(listsKey, toJson(m_lists));
}

} // namespace quorvel
