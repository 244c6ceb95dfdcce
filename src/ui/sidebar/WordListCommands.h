#pragma once

#include <QMenu>

namespace quorvel {

class ScanModel;

/// The menu of the saved word lists and of the commands that manage them.
class WordListCommands : public QMenu {
public:
    /// Only one menu of a window can own the keys.
    enum class Keys { none, assigned };

    WordListCommands(const QString& title, ScanModel& model, Keys keys, QWidget* parent);

private:
    void showLists();

    ScanModel& m_model;
    const Keys m_keys;
    QActionGroup* m_lists = nullptr;
    QAction* m_separator;
    QAction* m_delete;
};

} // namespace quorvel
