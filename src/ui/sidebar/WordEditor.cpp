#include "ui/sidebar/WordEditor.h"

#include "model/ScanModel.h"
#include "theme/Brand.h"
#include "theme/Shapes.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace quorvel {

using namespace std::chrono_literals;

namespace {

constexpr int shortest = 130;
constexpr int tallest = 220;
constexpr double cornerRadius = 10;
/// The document adds a margin of its own.
constexpr QMargins textInset(9, 4, 0, 4);

} // namespace

WordEditor::WordEditor(ScanModel& model, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_model(model)
    , m_focus(*this, 120ms)
{
    setPlaceholderText("python\nSQL\n\"visa sponsorship\"");
    setTabChangesFocus(true);
    setFrameShape(NoFrame);
    // Unseen until it is needed. If it came and went, a long pasted line would be laid out twice.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setViewportMargins(textInset);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    showModelText();
    fitHeight();

    connect(&model, &ScanModel::termsTextChanged, this, &WordEditor::showModelText);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_exchangingText)
            return;
        const QScopedValueRollback exchanging(m_exchangingText, true);
        m_model.setTermsText(toPlainText());
    });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &WordEditor::fitHeight);
}

bool WordEditor::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        paintFrame();
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_focus.moveTo(event->type() == QEvent::FocusIn ? 1 : 0);
        break;
    default:
        break;
    }
    return QPlainTextEdit::event(event);
}

void WordEditor::showModelText()
{
    if (m_exchangingText)
        return;
    const QScopedValueRollback exchanging(m_exchangingText, true);
    // This also forgets the undo history, which belongs to the list that was shown before.
    setPlainText(m_model.termsText());
    moveCursor(QTextCursor::End);
}

void WordEditor::fitHeight()
{
    // A plain text document measures its height in lines.
    const double text
        = document()->size().height() * fontMetrics().lineSpacing() + 2 * document()->documentMargin();
    setFixedHeight(
        qRound(std::clamp<double>(text + textInset.top() + textInset.bottom() + 2, shortest, tallest)));
}

void WordEditor::paintFrame()
{
    const double focus = m_focus.value();
    QPainter painter(this);
    fillRounded(painter, rect(), cornerRadius, Brand::paper());
    strokeRounded(painter, rect(), cornerRadius,
                  blend(withOpacity(Brand::secondary(), 0.25), Brand::tint(), focus), 1 + focus);
}

} // namespace quorvel
