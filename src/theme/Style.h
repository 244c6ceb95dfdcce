#pragma once

#include <QPointer>
#include <QProxyStyle>

namespace quorvel {

class FocusRing;

/// Draws Qt's own controls (menus, buttons, fields, scroll bars, tooltips) to match the application's.
class Style : public QProxyStyle {
public:
    /// The corners of menus and popovers.
    static constexpr double popupRadius = 8;

    /// Brand's colours in the appearance in effect.
    static QPalette brandPalette();
    /// Popups are cut to shape by a mask, which needs no compositor.
    static QRegion popupMask(const QRect& rect, double radius);
    static void paintPopup(QPainter& painter, const QRect& rect, double radius);

    Style();

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

protected:
    bool event(QEvent* event) override;

private:
    void moveFocusRing(QWidget* button);

    QPointer<FocusRing> m_focusRing;
};

} // namespace quorvel
