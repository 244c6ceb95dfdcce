#pragma once

#include "theme/Label.h"

#include <QPainter>

namespace quorvel {

// A badge is a value that knows its size and paints itself, so an item delegate can use it. BadgeView makes
// it a widget.

struct CountPill {
    QString text;

    QSize size() const;
    void paint(QPainter& painter, const QRectF& rect) const;
};

/// A word on its colour. Given less room than its size, it is shortened in the middle.
struct TermChip {
    QString text;
    QColor color = Qt::transparent;
    bool muted = false;

    QSize size() const;
    void paint(QPainter& painter, const QRectF& rect) const;

    /// The sizes of many chips at once, each at least as wide as its own size(). Thousands of missing words
    /// would take a tenth of a second measured one by one.
    static QList<QSize> sizes(const QStringList& texts);
};

struct AccuracyTag {
    QString text = "MOST ACCURATE";

    QSize size() const;
    void paint(QPainter& painter, const QRectF& rect) const;
};

template <typename Badge>
class BadgeView : public QLabel {
public:
    explicit BadgeView(Badge badge = {}, QWidget* parent = nullptr)
        : QLabel(parent)
        , m_badge(std::move(badge))
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(shrinks ? QSizePolicy::Maximum : QSizePolicy::Fixed, QSizePolicy::Fixed);
        setText(m_badge.text);
    }

    QSize sizeHint() const override { return m_badge.size(); }
    QSize minimumSizeHint() const override { return shrinks ? Badge{"…"}.size() : sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_badge.paint(painter, rect());
    }

private:
    static constexpr bool shrinks = std::is_same_v<Badge, TermChip>;

    Badge m_badge;
};

} // namespace quorvel
