#pragma once

#include <QAbstractButton>

namespace quorvel {

class DocumentsPane;

/// The button that shows and hides the documents pane.
class DocumentsToggle : public QAbstractButton {
public:
    explicit DocumentsToggle(DocumentsPane& pane, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showState();

    DocumentsPane& m_pane;
};

} // namespace quorvel
