/*
 * Lists the lines of a large text on which matches start, searching one slice at a time. excerpt
 * feeds the slices to a Listing until it is full or a stop is requested; addSlice picks the lines
 * and keeps the line number across slices, addLine copies them with their matches moved to the new
 * positions, and headedBy puts the header on top and moves the matches once more.
 */
#include "copies/Excerpt.h"

#include <QLocale>
#include <QTextBoundaryFinder>

namespace quorvel::HighlightedCopy {

namespace {

constexpr int maxLines = 2000;
constexpr int maxLineCharacters = 2000;

QStringView shortened(QStringView line)
{
    if (line.size() <= maxLineCharacters)
        return line;
    // A line can be as long as the file; no real character is longer than this.
    constexpr qsizetype maxUnitsOfCharacter = 32;
    const QStringView start = line.left(maxLineCharacters * maxUnitsOfCharacter);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, start);
    for (int count = 0; count < maxLineCharacters; ++count) {
        // Running out here means fewer characters than the limit, so everything in `start` is
        // shown.
        if (characters.toNextBoundary() < 0)
            return start;
    }
    return start.first(characters.position());
}

/// Gathers the lines of a text that is given slice by slice.
class Listing {
public:
    void addSlice(QStringView slice, const QList<TextMatch>& matches)
    {
        for (qsizetype start = 0; start < slice.size() && !isFull();) {
            const qsizetype lineFeed = slice.indexOf(u'\n', start);
            const qsizetype end = lineFeed < 0 ? slice.size() : lineFeed;
            // The last match touching the line starts latest; if even that one began earlier, the
            // line holds only the tail of a match and is left out.
            const auto touching = matchesTouching(matches, start, end);
            // A line longer than a slice goes on in the next one, and is listed once.
            if (!touching.empty() && touching.back().start >= start && m_lastListed != m_lineNumber)
                addLine(slice.sliced(start, end - start), start, touching);
            start = end + 1;
            m_lineNumber += lineFeed >= 0;
        }
    }

    bool isFull() const { return m_listed == maxLines; }

    Excerpt headedBy(const QString& name) const
    {
        const QString header = name + (isFull() ? ": the first " : ": only the ")
            + QLocale().toString(m_listed)
            + " lines with matches. The file is too large to print in full.\n\n";
        Excerpt excerpt{header + (m_listed == 0 ? "No lines contain your words.\n" : m_body.text),
                        m_body.matches};
        for (TextMatch& match : excerpt.matches) {
            match.start += header.size();
            match.end += header.size();
        }
        return excerpt;
    }

private:
    void addLine(QStringView line, qsizetype lineStart, std::span<const TextMatch> matches)
    {
        const bool followsLast = m_lineNumber == m_lastListed + 1;
        if (!followsLast)
            m_body.text += "⋯\n";

        const QStringView shown = shortened(line);
        // Taken after the gap mark has been added. For a line at 300 and a body of 40 units it is
        // -260, so a match at 310 lands at 50.
        const qsizetype shift = m_body.text.size() - lineStart;
        const qsizetype shownEnd = lineStart + shown.size();
        for (const TextMatch& match : matches) {
            const qsizetype end = std::min(match.end, shownEnd) + shift;
            if (match.start >= lineStart && match.start < shownEnd)
                m_body.matches.append({match.term, match.start + shift, end});
            else if (match.start < lineStart && followsLast && m_lastWasWhole)
                m_body.matches.last().end = end;
        }

        m_lastWasWhole = shown.size() == line.size();
        m_body.text += shown;
        m_body.text += m_lastWasWhole ? "\n" : " …\n";
        m_lastListed = m_lineNumber;
        ++m_listed;
    }

    Excerpt m_body;
    int m_listed = 0;
    qint64 m_lineNumber = 0;
    qint64 m_lastListed = -1;
    bool m_lastWasWhole = false;
};

} // namespace

Excerpt excerpt(const QByteArray& text, const QString& name, const WordSearch& search)
{
    Listing listing;
    for (const QByteArrayView slice : search.slicesOf(text)) {
        if (listing.isFull() || search.stop.stop_requested())
            break;
        const WordSearch::Slice searched = search.searchSlice(slice);
        listing.addSlice(searched.text, searched.matches);
    }
    return listing.headedBy(name);
}

} // namespace quorvel::HighlightedCopy
