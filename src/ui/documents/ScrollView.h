#pragma once

#include <QAbstractScrollArea>

namespace quorvel {

/// A frameless area that scrolls up and down, also by keyboard. Its scroll bar floats over the right margin
/// of the content, whose width therefore never depends on its height.
class ScrollView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ScrollView(QWidget* parent = nullptr);

protected:
    /// For a view with no line above it: shows one while its content is cut off at the top.
    void addTopRule();

    int scrollOffset() const;
    void setContentHeight(int height);
    /// The offset nearest to the present one at which `area`, in the viewport's coordinates, is in view.
    int offsetShowing(const QRect& area) const;

    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quorvel
