/*
 * Turns the selected file's scan result into list rows. Model signals and showing the widget lead
 * to refresh(), which snapshots the terms and colours and calls setContent() if they differ from
 * those held. setContent() stores the snapshot before it hands over the row maker, since cards
 * made later read from it.
 */
#include "ui/detail/MatchesList.h"

#include "model/ScanModel.h"
#include "platform/HexColor.h"
#include "ui/detail/MissingWords.h"
#include "ui/detail/SnippetRow.h"

#include <QHideEvent>
#include <QScrollBar>

namespace quorvel {

MatchesList::MatchesList(ScanModel& model, QWidget* parent)
    : LazyList({16, 0, 16, 16}, 14, parent)
    , m_model(model)
{
    setAccessibleName("Matches");
    addTopRule();
    for (const auto change :
         {&ScanModel::selectionChanged, &ScanModel::termsChanged, &ScanModel::customColorsChanged})
        connect(&model, change, this, &MatchesList::refresh);
    connect(&model, &ScanModel::fileChanged, this, [this](const QUrl& url) {
        if (url == m_content.url)
            refresh();
    });
}

void MatchesList::showEvent(QShowEvent*)
{
    refresh();
}

void MatchesList::hideEvent(QHideEvent* event)
{
    // A window that is only minimised comes back as it was.
    if (!event->spontaneous())
        setContent({});
}

void MatchesList::refresh()
{
    const FileItem* file = m_model.selectedFile();
    // While hidden, model changes are ignored, and showEvent() catches up. Without a selected file
    // or a result, the present rows stay.
    if (!isVisible() || !file || !file->result)
        return;

    Content content{file->url, file->result->terms, {}};
    for (int term = 0; term < content.terms.size(); ++term)
        content.colors.append(colorFromHex(m_model.hex(term)));
    if (content != m_content)
        setContent(std::move(content));
}

void MatchesList::setContent(Content content)
{
    // New terms or colours for the same document skip this and keep the scroll position.
    if (content.url != m_content.url) {
        setRows({}, {});
        verticalScrollBar()->setValue(0);
        for (TermMatches::Box& box : m_boxes)
            box.scrollOffset = 0;
    }
    m_content = std::move(content);
    // Boxes are keyed by position, so those past the end or without matches must go. The empty
    // content set on hiding drops them all.
    m_boxes.removeIf([this](const auto& entry) {
        return entry.key() >= m_content.terms.size() || m_content.terms[entry.key()].count == 0;
    });

    QStringList missing;
    QList<int> found;
    QList<int> heights;
    const int lineHeight = SnippetRow::usualHeight();
    for (int term = 0; term < m_content.terms.size(); ++term) {
        const TermResult& result = m_content.terms.at(term);
        if (result.count == 0) {
            missing.append(result.term);
        } else {
            found.append(term);
            heights.append(TermMatches::estimatedHeight(result, m_boxes.value(term).height, lineHeight));
        }
    }

    // With counts 0, 3, 0, 5, row 0 lists two missing words, found is {1, 3}, and row 2 becomes
    // found[1], term 3.
    const int firstCard = missing.isEmpty() ? 0 : 1;
    if (!missing.isEmpty())
        heights.prepend(lineHeight);
    setRows(heights, [this, missing, found, firstCard](int row) {
        return row < firstCard ? new MissingWords(missing) : makeCard(found[row - firstCard]);
    });
}

QWidget* MatchesList::makeCard(int term)
{
    // The box is kept outside the card, so that a card made again for this term starts from its
    // last state.
    auto* card = new TermMatches(m_content.terms.at(term), m_content.colors.at(term), m_boxes.value(term));
    connect(card, &TermMatches::boxChanged, this,
            [this, term](TermMatches::Box box) { m_boxes[term] = box; });
    return card;
}

} // namespace quorvel
