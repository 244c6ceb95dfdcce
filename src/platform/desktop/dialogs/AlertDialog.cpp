/*
 * Builds a fixed-size alert with an icon, wrapped texts and a row of buttons, and reports which
 * button ended it. The constructor presets the choice to the last button and each click overwrites
 * it, so choose() needs no separate case for a dialog that was closed. A text field may be added
 * between construction and choose(), and then takes the focus from the first button.
 */
#include "platform/desktop/dialogs/AlertDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

namespace quorvel {
namespace {

constexpr int margin = 20;
constexpr int iconSize = 56;
constexpr int iconSpacing = 16;
constexpr int textSpacing = 8;
constexpr int textWidth = 340;
constexpr int leastButtonWidth = 84;

/// A label breaks lines between words only, and would cut off a long file name or address.
QString withBreaksInLongWords(const QString& text)
{
    // Words of 32 or more characters get a zero-width space after each character; a word of 31
    // stays as it is. \X matches a whole grapheme, so no break falls between a letter and its
    // accent.
    static const QRegularExpression longWord("\\S{32,}");
    static const QRegularExpression character("(\\X)");
    QString breakable;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& word : longWord.globalMatch(text)) {
        breakable += text.mid(copied, word.capturedStart() - copied);
        breakable += word.captured().replace(character, "\\1\u200B");
        copied = word.capturedEnd();
    }
    return breakable + text.mid(copied);
}

QLabel* makeLabel(const QString& text, QFont::Weight weight)
{
    auto* const label = new QLabel;
    // Without this, Qt guesses the format, and a message that contains tags could be shown as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setText(withBreaksInLongWords(text));
    // Assistive tools get the text without the added zero-width spaces.
    label->setAccessibleName(text);
    label->setWordWrap(true);
    QFont font;
    font.setWeight(weight);
    label->setFont(font);
    label->setFixedWidth(textWidth);
    return label;
}

QLabel* makeIcon(Alert::Consequence consequence)
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull() || consequence == Alert::Consequence::destructive)
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    auto* const label = new QLabel;
    label->setPixmap(icon.pixmap(iconSize));
    return label;
}

} // namespace

AlertDialog::AlertDialog(const Alert& alert, QWidget* parent)
    : QDialog(parent)
    , m_texts(new QVBoxLayout)
    , m_choice(static_cast<int>(alert.buttons.size()) - 1)
{
    setWindowTitle(QApplication::applicationDisplayName());
    setAccessibleName(alert.message);
    setAccessibleDescription(alert.informativeText);

    m_texts->setSpacing(textSpacing);
    m_texts->setAlignment(Qt::AlignVCenter);
    m_texts->addWidget(makeLabel(alert.message, QFont::Bold));
    if (!alert.informativeText.isEmpty())
        m_texts->addWidget(makeLabel(alert.informativeText, QFont::Normal));

    auto* const content = new QHBoxLayout;
    content->setSpacing(iconSpacing);
    content->addWidget(makeIcon(alert.consequence), 0, Qt::AlignTop);
    content->addLayout(m_texts);

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    // Keeps the dialog at its size hint, so it also grows when addTextField() inserts a field
    // after construction.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(content);
    layout->addWidget(makeButtons(alert));
}

QWidget* AlertDialog::makeButtons(const Alert& alert)
{
    const QStringList& labels = alert.buttons;
    auto* const box = new QDialogButtonBox(this);
    for (int index = 0; index < labels.size(); ++index) {
        // The roles only put the buttons in the desktop's own order.
        const auto otherRole
            = index == m_choice ? QDialogButtonBox::RejectRole : QDialogButtonBox::ActionRole;
        // A single & would mark a shortcut letter, so "Save & Close" is passed as "Save && Close".
        // A lone button is both first and last, and takes the accept role.
        QPushButton* const button = box->addButton(QString(labels[index]).replace('&', "&&"),
                                                   index == 0 ? QDialogButtonBox::AcceptRole : otherRole);
        button->setMinimumWidth(std::max(leastButtonWidth, button->sizeHint().width()));
        // Even the button with the reject role calls accept(), so the result of exec() says
        // nothing about the choice; only m_choice does.
        connect(button, &QPushButton::clicked, this, [this, index] {
            m_choice = index;
            accept();
        });
        if (index == 0) {
            button->setProperty(Alert::destructiveProperty,
                                alert.consequence == Alert::Consequence::destructive);
            button->setDefault(true);
            button->setFocus();
        }
    }
    return box;
}

QLineEdit* AlertDialog::addTextField(const QString& placeholder, const QString& text)
{
    auto* const field = new QLineEdit(text, this);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder.isEmpty() ? accessibleName() : placeholder);
    field->selectAll();
    // The first button stays the default one, so Enter in the field still presses it.
    field->setFocus();
    m_texts->addWidget(field);
    return field;
}

int AlertDialog::choose()
{
    exec();
    return m_choice;
}

} // namespace quorvel
