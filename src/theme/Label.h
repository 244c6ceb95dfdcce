#pragma once

#include "theme/Brand.h"

#include <QLabel>

namespace quorvel {

/// A text that is always shown as it is, never as markup. Use setText() and setAlignment() as with any
/// QLabel. Tooltips need no such care: the theme makes them all plain text.
class Label : public QLabel {
public:
    /// What happens when the room is too narrow.
    enum class Overflow { keepWhole, wrap, elideMiddle, elideEnd };

    Label(const QString& text, const QFont& font, DynamicColor color = Brand::primary,
          Overflow overflow = Overflow::keepWhole, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DynamicColor m_color;
    Overflow m_overflow;
};

/// The small capitals over a section or a column.
class SectionLabel : public Label {
public:
    explicit SectionLabel(const QString& text, QWidget* parent = nullptr);

    static QFont captionFont();

    void setCaption(const QString& text);
};

/// Menus and buttons take an ampersand for the mark of a mnemonic; this keeps those of a name visible.
QString withoutMnemonics(QString text);

} // namespace quorvel
