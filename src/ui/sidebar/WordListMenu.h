#pragma once

#include "model/ScanModel.h"

#include <QToolButton>

namespace quorvel {

/// Names the current word list, and switches between the saved ones. It also answers every list request,
/// whether that comes from its own menu or from the menu bar.
class WordListMenu : public QToolButton {
public:
    WordListMenu(ScanModel& model, Dialogs& dialogs, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString shownName() const;
    void showCurrentList();

    void answer(ScanModel::ListRequest request);
    std::optional<QString> askName(const QString& title, const QString& message, const QString& confirmation,
                                   const QString& name);
    bool confirmsDeletion();

    ScanModel& m_model;
    Dialogs& m_dialogs;
};

} // namespace quorvel
