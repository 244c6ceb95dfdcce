#pragma once

#include "theme/Brand.h"

#include <QVBoxLayout>
#include <QWidget>

namespace quorvel {

/// A raised sheet of paper, as wide as it may be.
class Card : public QWidget {
public:
    /// The shadow takes this much of the card's rectangle, at the bottom.
    static constexpr int shadowDepth = 1;

    /// For views that paint cards without a widget each.
    static void paint(QPainter& painter, const QRectF& rect);

    explicit Card(int padding, QWidget* parent = nullptr);

    QVBoxLayout& content() { return *m_content; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVBoxLayout* m_content;
};

/// A line one point thick.
class Divider : public QWidget {
public:
    explicit Divider(Qt::Orientation orientation = Qt::Horizontal, DynamicColor color = Brand::separator,
                     QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DynamicColor m_color;
};

/// The application's icon, with its tile `side` points square.
class AppMark : public QWidget {
public:
    explicit AppMark(int side, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace quorvel
