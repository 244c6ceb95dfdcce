/*
 * Draws the current list's name as a button that opens the menu of lists, and answers the requests
 * that such a menu posts. These arrive through the model's listRequested signal, so they needn't
 * come from this button's own menu. Each answer first asks the user through Dialogs and then
 * changes the model, whose listsChanged brings the new name back here.
 */
#include "ui/sidebar/WordListMenu.h"

#include "platform/desktop/Dialogs.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"
#include "theme/Symbols.h"
#include "ui/sidebar/WordListCommands.h"

namespace quorvel {

namespace {

using Request = ScanModel::ListRequest;

constexpr auto prefix = "WORD LIST · ";
constexpr int chevronGap = 4;
constexpr int chevronSide = 8;

} // namespace

WordListMenu::WordListMenu(ScanModel& model, Dialogs& dialogs, QWidget* parent)
    : QToolButton(parent)
    , m_model(model)
    , m_dialogs(dialogs)
{
    setFont(Fonts::system(11, QFont::Bold));
    setToolTip("Word lists: switch between saved sets of words, or make a new one");
    // The button grows no wider than sizeHint(), which fits the whole name, but may shrink to
    // minimumSizeHint(), where nothing of the name is left.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setPopupMode(InstantPopup);
    setMenu(new WordListCommands("Word Lists", model, WordListCommands::Keys::none, this));
    showCurrentList();

    connect(&model, &ScanModel::listsChanged, this, &WordListMenu::showCurrentList);
    connect(&model, &ScanModel::listRequested, this, &WordListMenu::answer);
}

QSize WordListMenu::sizeHint() const
{
    return minimumSizeHint() + QSize(textSize(shownName(), font()).width(), 0);
}

QSize WordListMenu::minimumSizeHint() const
{
    // Covers the prefix, 12 pixels for the chevron and its gap, and 4 of extra height.
    return textSize(prefix, font()) + QSize(chevronGap + chevronSide, 4);
}

void WordListMenu::paintEvent(QPaintEvent*)
{
    // What remains between the prefix and the chevron. A name too long for it is cut off with an
    // ellipsis on the right.
    const QRect name = rect().adjusted(textSize(prefix, font()).width(), 0, -chevronGap - chevronSide, 0);
    QPainter painter(this);
    painter.setOpacity(isDown() ? 0.75 : 1);
    drawTextLine(painter, rect(), prefix, font(), Brand::secondary());
    drawTextLine(painter, name, shownName(), font(), Brand::tint(), Qt::AlignLeft, Qt::ElideRight);
    paintSymbol(painter, QRect(width() - chevronSide, 0, chevronSide, height()), Symbol::chevronDown,
                Brand::tint());
}

// Both sizeHint() and paintEvent() use this form, as capitals are wider than the name as typed and
// have to be measured as they are drawn.
QString WordListMenu::shownName() const
{
    return m_model.currentList().name.toUpper();
}

// The name is painted by hand, so Qt doesn't notice a change: updateGeometry() makes the layout
// ask for the new size, and update() repaints even if the size stays the same.
void WordListMenu::showCurrentList()
{
    setAccessibleName("Word list · " + m_model.currentList().name);
    updateGeometry();
    update();
}

void WordListMenu::answer(Request request)
{
    const QString current = m_model.currentList().name;
    switch (request) {
    case Request::newList:
        // No name means no change: the model is touched only when askName() returns a value. The
        // other two naming requests work the same way.
        if (const auto name
            = askName("New Word List", "For example “Job ad – Data analyst”. It starts empty.", "Create", {}))
            m_model.newList(*name, ScanModel::NewListWords::empty);
        break;
    case Request::duplicate:
        if (const auto name = askName("Duplicate List", "A new list starting with the same words.", "Create",
                                      current + " copy"))
            m_model.newList(*name, ScanModel::NewListWords::copyingCurrent);
        break;
    case Request::rename:
        if (const auto name = askName("Rename List", {}, "Rename", current))
            m_model.renameCurrentList(*name);
        break;
    case Request::deleteList:
        // The menu disables its command when a single list is left, but the request comes by way
        // of the model, so the count is checked again here, before the question is asked.
        if (m_model.lists().size() > 1 && confirmsDeletion())
            m_model.deleteCurrentList();
        break;
    }
}

// The empty optional stands for a prompt that gave no name. The last argument is the text the
// field starts with, such as the current name when renaming.
std::optional<QString> WordListMenu::askName(const QString& title, const QString& message,
                                             const QString& confirmation, const QString& name)
{
    return m_dialogs.prompt({
        .alert = {.message = title, .informativeText = message, .buttons = {confirmation, "Cancel"}},
        .placeholder = "List name",
        .text = name,
    });
}

bool WordListMenu::confirmsDeletion()
{
    const Alert question{
        .message = "Delete “" + m_model.currentList().name + "”?",
        .informativeText = "Its words are removed. Your documents and other lists stay.",
        .buttons = {"Delete List", "Cancel"},
        .consequence = Alert::Consequence::destructive,
    };
    // The answer is the index of the chosen button, so “Delete List” must stay first; any other
    // result keeps the list.
    return m_dialogs.alert(question) == 0;
}

} // namespace quorvel
