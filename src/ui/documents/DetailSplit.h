#pragma once

#include <QWidget>

namespace quorvel {

class ResizeHandle;
class Settings;

/// Two views, one above the other, with a divider whose place is remembered.
class DetailSplit : public QWidget {
    Q_OBJECT

public:
    static constexpr int minTop = 120;
    static constexpr int minBottom = 150;

    /// Takes both views.
    DetailSplit(QWidget* top, QWidget* bottom, Settings& settings, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    double withinLimits(double topHeight) const;
    void moveDividerTo(int y);
    void layOut();

    Settings& m_settings;
    QWidget* m_top;
    ResizeHandle* m_divider;
    QWidget* m_bottom;
};

} // namespace quorvel
