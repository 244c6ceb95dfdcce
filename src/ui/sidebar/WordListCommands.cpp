/*
 * Fills a menu with the saved lists, a separator and the commands. Choosing a list selects it in
 * the model, while a command is merely posted to the model as a request, to be answered elsewhere.
 * The list entries are rebuilt at each listsChanged.
 */
#include "ui/sidebar/WordListCommands.h"

#include "model/ScanModel.h"
#include "theme/Label.h"

#include <QActionGroup>

namespace quorvel {

// The separator is added first and serves as the anchor: commands are appended after it, and
// showLists() inserts the lists before it.
WordListCommands::WordListCommands(const QString& title, ScanModel& model, Keys keys, QWidget* parent)
    : QMenu(title, parent)
    , m_model(model)
    , m_keys(keys)
    , m_separator(addSeparator())
{
    using Request = ScanModel::ListRequest;
    const auto addRequest = [this](const QString& text, Request request) {
        return addAction(text, this, [this, request] { m_model.postListRequest(request); });
    };
    QAction* newList = addRequest("New List…", Request::newList);
    addRequest("Duplicate List…", Request::duplicate);
    addRequest("Rename List…", Request::rename);
    m_delete = addRequest("Delete List…", Request::deleteList);
    if (keys == Keys::assigned)
        newList->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_N);

    // Must follow the creation of the delete command, which showLists() enables or disables.
    showLists();
    connect(&model, &ScanModel::listsChanged, this, &WordListCommands::showLists);
}

void WordListCommands::showLists()
{
    constexpr int listsWithKeys = 9;

    if (m_lists) {
        // The entries belong to the group and live until it is deleted, so they are taken out of
        // the menu by hand.
        for (QAction* item : m_lists->actions())
            removeAction(item);
        // Not at once: choosing one of these items is what usually brings us here.
        m_lists->deleteLater();
    }
    m_lists = new QActionGroup(this);

    int number = 0;
    for (const WordList& list : m_model.lists()) {
        QAction* item = m_lists->addAction(withoutMnemonics(list.name));
        item->setCheckable(true);
        item->setChecked(list.id == m_model.currentListID());
        // The third list gets Ctrl+3; from the tenth on, lists have no key.
        if (++number <= listsWithKeys && m_keys == Keys::assigned)
            item->setShortcut(Qt::CTRL | Qt::Key(Qt::Key_0 + number));
        connect(item, &QAction::triggered, this, [this, id = list.id] { m_model.selectList(id); });
    }
    insertActions(m_separator, m_lists->actions());
    m_delete->setEnabled(m_model.lists().size() > 1);
}

} // namespace quorvel
