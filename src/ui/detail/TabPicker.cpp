/*
 * Draws a segmented control out of exclusive radio buttons laid side by side on a rounded track.
 * The constructor makes one segment per title and enters it in a button group under its position,
 * so the group keeps the choice exclusive and reports it by index. The widget itself paints only
 * the track; the segments paint themselves over it, and a new choice leaves as `picked`.
 */
#include "ui/detail/TabPicker.h"

#include "theme/Brand.h"
#include "theme/FocusRing.h"
#include "theme/Fonts.h"
#include "theme/Shapes.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace quorvel {
namespace {

constexpr int trackPadding = 2;
constexpr double segmentRadius = 6;

class Segment : public QRadioButton {
public:
    explicit Segment(const QString& title)
        : QRadioButton(title)
    {
        FocusRing::setRadius(*this, segmentRadius);
    }

    QSize sizeHint() const override
    {
        // Measured in the bold face even while unchecked, so a segment keeps its width when the
        // choice moves and its weight changes.
        return textSize(text(), Fonts::callout(QFont::DemiBold)).grownBy({14, 3, 14, 3});
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (isChecked()) {
            fillRounded(painter, rect(), segmentRadius, Brand::control());
            strokeRounded(painter, rect(), segmentRadius, Brand::outline());
        }
        const QColor ink = isChecked() || underMouse() ? Brand::primary() : Brand::secondary();
        drawTextLine(painter, rect(), text(), Fonts::callout(isChecked() ? QFont::DemiBold : QFont::Normal),
                     ink, Qt::AlignHCenter);
    }
};

} // namespace

TabPicker::TabPicker(const QStringList& titles, int current, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(trackPadding, trackPadding, trackPadding, trackPadding);
    row->setSpacing(0);

    auto* group = new QButtonGroup(this);
    for (int index = 0; index < titles.size(); ++index) {
        auto* segment = new Segment(titles[index]);
        row->addWidget(segment);
        group->addButton(segment, index);
        // Done before the connection below, so the initial choice emits nothing. A `current`
        // outside the titles leaves all segments unchecked.
        segment->setChecked(index == current);
    }
    // The group reports the segment that goes off as well as the one that comes on; passing on the
    // latter alone gives one signal per change.
    connect(group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            Q_EMIT picked(index);
    });
}

void TabPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRounded(painter, rect(), segmentRadius + trackPadding, withOpacity(Brand::secondary(), 0.12));
}

} // namespace quorvel
