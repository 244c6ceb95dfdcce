#include "theme/StyleToolTips.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace quorvel::StyleToolTips {

namespace {

constexpr int widest = 440;

/// Qt decides on wrapping anew for each text, by whether it looks like markup; this corrects it after each
/// resize.
class Wrapper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Resize)
            return false;

        auto& toolTip = *static_cast<QLabel*>(watched);
        toolTip.setWordWrap(false);
        const QSize unwrapped = toolTip.sizeHint();
        toolTip.setWordWrap(unwrapped.width() > widest);
        toolTip.resize(toolTip.wordWrap() ? QSize(widest, toolTip.heightForWidth(widest)) : unwrapped);

        const QRect screen = toolTip.screen()->geometry();
        toolTip.move(toolTip.x(),
                     std::max(screen.top(), std::min(toolTip.y(), screen.bottom() + 1 - toolTip.height())));
        return false;
    }
};

} // namespace

void adopt(QLabel& toolTip)
{
    toolTip.setTextFormat(Qt::PlainText);
    toolTip.setMaximumWidth(widest);
    toolTip.installEventFilter(new Wrapper(&toolTip));
}

} // namespace quorvel::StyleToolTips
