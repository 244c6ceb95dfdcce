#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace quorvel {

struct WordList {
    QUuid id = QUuid::createUuid();
    QString name;
    QString text; ///< the words exactly as typed

    bool operator==(const WordList&) const = default;
};

/// The stored form of an identifier: upper case, without braces.
QString canonicalText(const QUuid& id);
/// Takes either letter case.
std::optional<QUuid> uuidFromCanonicalText(const QString& text);

QByteArray toJson(const QList<WordList>& lists);
/// Empty unless every entry is whole. An entry without an identifier is given a new one.
QList<WordList> wordListsFromJson(const QByteArray& json);

} // namespace quorvel
