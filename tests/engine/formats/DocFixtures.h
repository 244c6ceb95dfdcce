#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvel::test {

/// A compound file with these streams, named and filled, in its top folder.
QByteArray compoundFile(const QList<std::pair<QString, QByteArray>>& streams);

/// A document of Word 97.
struct DocFixture {
    /// Becomes a piece of its own, with one byte to a character if it is all Latin-1.
    struct Run {
        QString text;
        QByteArray characterChanges = {};
        QByteArray paragraphChanges
            = {}; ///< for the marks within it, after the two bytes of the style's number
    };

    /// In the order of the file: body, footnotes, margins, macros, comments, endnotes, text boxes.
    QList<QList<Run>> stories;
    /// By their place in the file's header.
    QList<std::pair<int, QByteArray>> tables = {};
    int flags = 0;

    QByteArray bytes() const;
};

} // namespace quorvel::test
