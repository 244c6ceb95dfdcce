#pragma once

#include <QLayout>

namespace quorvel {

/// Lays its children out like the words of a paragraph.
class FlowLayout : public QLayout {
public:
    struct Arrangement {
        QList<QRect> frames;
        QSize size{0, 0};
    };

    /// The places of things with these ideal sizes in rows of at most `width`; also for views that paint
    /// them.
    static Arrangement arrange(const QList<QSize>& idealSizes, int width, int spacing);

    explicit FlowLayout(int spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    Arrangement arrangeItems(int width) const;

    QList<QLayoutItem*> m_items;
};

} // namespace quorvel
