/*
 * Shows one of three states in a centred column: plain text, text with a spinner, or a warning
 * with a title and text. The public methods all end in present(), which sets the visibility of
 * each optional part anew, so nothing of the earlier state remains in view.
 */
#include "ui/detail/Notice.h"

#include "theme/Fonts.h"
#include "theme/Label.h"
#include "theme/Progress.h"
#include "theme/Stacks.h"
#include "theme/Symbols.h"

namespace quorvel {
namespace {

constexpr int padding = 16;
constexpr int widestText = 420;

} // namespace

Notice::Notice(QWidget* parent)
    : QWidget(parent)
    , m_spinner(new Spinner)
    , m_warning(new SymbolView(Symbol::warning, 28, Brand::orange))
    , m_title(new Label({}, Fonts::headline(), Brand::primary, Label::Overflow::elideMiddle))
    , m_text(new Label({}, Fonts::body(), Brand::secondary, Label::Overflow::wrap))
{
    m_title->setAlignment(Qt::AlignCenter);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMaximumWidth(widestText);

    // The flexible spaces at both ends share the spare height and keep the group in the middle.
    setLayout(column(8,
                     {flexibleSpace(Qt::Vertical), centered(m_spinner), centered(m_warning), m_title,
                      centered(m_text), flexibleSpace(Qt::Vertical)}));
    layout()->setContentsMargins(padding, padding, padding, padding);
    // Hides the spinner, warning and title from the start.
    showText({});
}

void Notice::showText(const QString& text)
{
    present(Kind::text, text);
}

void Notice::showProgress(const QString& text)
{
    present(Kind::progress, text);
}

void Notice::showFailure(const QString& title, const QString& text)
{
    // The other kinds leave the old title in its hidden label, so it must be set before each
    // failure is presented.
    m_title->setText(title);
    present(Kind::failure, text);
}

void Notice::present(Kind kind, const QString& text)
{
    m_spinner->setVisible(kind == Kind::progress);
    m_warning->setVisible(kind == Kind::failure);
    m_title->setVisible(kind == Kind::failure);
    m_text->setText(text);
}

} // namespace quorvel
