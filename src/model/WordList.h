#pragma once

#include <QString>
#include <QUuid>

namespace quorvel {

struct WordList {
    QUuid id = QUuid::createUuid();
    QString name;
    QString text; ///< the words exactly as typed

    bool operator==(const WordList&) const = default;
};

} // namespace quorvel
