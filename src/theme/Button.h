#pragma once

#include "theme/Symbols.h"

#include <QPushButton>

#include <optional>

namespace quorvel {

/// A button in one of the application's own styles. For an ordinary one use QPushButton, with symbolIcon() if
/// need be.
class Button : public QPushButton {
public:
    enum class Style { primary, primaryLarge, soft, pill };

    Button(const QString& text, Style style, QWidget* parent = nullptr);

    /// Shown before the text.
    void setSymbol(Symbol symbol);
    /// Room around the label, in addition to the style's own.
    void setLabelPadding(int horizontal, int vertical);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& position) const override;

private:
    QSize labelSize() const;

    Style m_style;
    std::optional<Symbol> m_symbol;
    QSize m_labelPadding{0, 0};
};

} // namespace quorvel
