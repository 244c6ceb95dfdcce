#pragma once

#include <QByteArray>
#include <QList>

namespace quorvel::Doc {

/// A table of ascending positions, with a record of fixed size for the stretch between each two.
class PositionTable {
public:
    PositionTable(QByteArrayView bytes, int recordSize);

    qint64 count() const { return m_count; }
    /// From 0 to count(), which gives the end of the last stretch.
    qint64 position(qint64 index) const;
    QByteArrayView record(qint64 index) const;
    /// The first stretch that ends after `wanted`, or count().
    qint64 indexOf(qint64 wanted) const;

private:
    QByteArrayView m_bytes;
    int m_recordSize;
    qint64 m_count;
};

/// Positions of characters, which count on through all the stories of a document.
struct Range {
    qint64 start = 0;
    qint64 end = 0;
};

/// The streams of a binary Word document, and where its parts lie in them.
class File {
public:
    /// In the order in which they are stored.
    enum class Story { body, footnotes, margins, macros, comments, endnotes, textBoxes, marginTextBoxes };
    /// Each value is the place of the table's address in the file's header.
    enum class Table {
        styles = 1,
        sections = 6,
        margins = 11,
        characterPages = 12,
        paragraphPages = 13,
        fonts = 15,
        settings = 31,
        pieces = 33,
        listDefinitions = 73,
        lists = 74
    };

    /// Consecutive characters that are stored together.
    struct Piece {
        Range range;
        qint64 offset = 0; ///< in the main stream
        int characterSize = 1;
        QByteArrayView changes; ///< formatting that a fast save left beside the piece
    };

    /// Formatting changes, and the offset in the main stream up to which they hold.
    struct Run {
        QByteArrayView changes;
        qint64 end = 0;
    };

    /// Throws ReadError for what is no Word document, and for an encrypted one.
    explicit File(QByteArrayView document);
    Q_DISABLE_COPY_MOVE(File)

    /// Word 6 or 95. Only the tables that their text depends on are understood; the others read as empty.
    bool isOld() const { return m_isOld; }
    /// Of the pieces with one byte to a character, unless their font has its own.
    int codePage() const;

    QByteArrayView mainStream() const { return m_main; }
    QByteArrayView dataStream() const { return m_data; }
    QByteArrayView table(Table table) const;
    /// The table and all that follows it.
    QByteArrayView fromTable(Table table) const;

    Range story(Story story) const;
    /// In ascending order, without overlap.
    const QList<Piece>& pieces() const { return m_pieces; }

    Run characterRun(qint64 offset) const;
    /// For the paragraph whose mark is at `offset`: the number of its style in two bytes, and then the
    /// changes.
    QByteArrayView paragraphChanges(qint64 offset) const;

private:
    qint64 addressOffset(Table table) const;
    void readPieces();
    QByteArrayView page(Table pages, qint64 offset) const;

    QByteArray m_main;
    QByteArray m_tables;
    QByteArray m_data;
    bool m_isOld = false;
    QList<Piece> m_pieces;
};

} // namespace quorvel::Doc
