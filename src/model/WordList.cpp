/*
 * Converts word lists to and from compact JSON, with identifiers in one canonical spelling.
 * Reading is all or nothing: input that is not a JSON array, or a single faulty entry, yields an
 * empty list.
 */
#include "model/WordList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvel {

QString canonicalText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidFromCanonicalText(const QString& text)
{
    const QUuid id = QUuid::fromString(text);
    // QUuid::fromString() gives a null identifier for malformed text, so comparing the spelling
    // again exposes it. Lower case passes, but an identifier in braces is refused.
    if (canonicalText(id) != text.toUpper())
        return std::nullopt;
    return id;
}

QByteArray toJson(const QList<WordList>& lists)
{
    QJsonArray entries;
    for (const WordList& list : lists)
        entries.append(QJsonObject{{"id", canonicalText(list.id)}, {"name", list.name}, {"text", list.text}});
    return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

QList<WordList> wordListsFromJson(const QByteArray& json)
{
    QList<WordList> lists;
    for (const QJsonValue entry : QJsonDocument::fromJson(json).array()) {
        // A list written by hand may have no identifier of its own.
        const auto id
            = entry["id"].isUndefined() ? QUuid::createUuid() : uuidFromCanonicalText(entry["id"].toString());
        if (!id || !entry["name"].isString() || !entry["text"].isString())
            return {};
        lists.append({*id, entry["name"].toString(), entry["text"].toString()});
    }
    return lists;
}

} // namespace quorvel
