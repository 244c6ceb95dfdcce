#pragma once

#include "engine/ScreenScanner.h"

#include <QWidget>

namespace quorvel {

/// Paints each match as a box with an underline in the colour of its word.
class HighlightView : public QWidget {
    Q_OBJECT

public:
    enum class Style {
        translucent,
        outlined, ///< for a desktop without translucency, where a filled box would hide its word
    };

    using QWidget::QWidget;

    const QList<HighlightBox>& boxes() const { return m_boxes; }
    void setBoxes(const QList<HighlightBox>& boxes);
    const QList<QColor>& colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    Style highlightStyle() const { return m_style; }
    void setHighlightStyle(Style style);

    /// All that the outlined style paints.
    QRegion outlines() const;

Q_SIGNALS:
    /// The style or outlines() changed.
    void shapeChanged();
    void colorsChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QRectF frameOf(const HighlightBox& box) const;
    QColor colorOf(const HighlightBox& box) const;
    void reshape();

    QList<HighlightBox> m_boxes;
    QList<QColor> m_colors;
    Style m_style = Style::translucent;
};

} // namespace quorvel
