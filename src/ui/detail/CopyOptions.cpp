/*
 * Fills a menu with sets of entries of which one is ticked, each set tied in both directions to
 * one property of the model. Triggering an entry calls the property's setter; the model's change
 * signal makes the entries read the getter again and set their ticks. Two menus on the same model
 * therefore agree without knowing of each other.
 */
#include "ui/detail/CopyOptions.h"

#include "model/ScanModel.h"
#include "platform/HexColor.h"

#include <QActionGroup>
#include <QMenu>

namespace quorvel::CopyOptions {
namespace {

QString title(CopyNumbering numbering)
{
    switch (numbering) {
    case CopyNumbering::off:
        return "No Numbers";
    case CopyNumbering::perWord:
        return "Number Each Word";
    case CopyNumbering::all:
        return "Number All Matches";
    }
    // A new enumerator needs a case above, since reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

QIcon sampleOf(HighlightStyle style)
{
    QIcon icon;
    // One pixmap for each scale lets the icon choose by the screen's pixel ratio.
    for (const double scale : {1, 2, 3}) {
        const QPixmap sample = preview(style, colorFromHex(u"#FFE14D"), scale);
        icon.addPixmap(sample);
        // Else the style would tint it under the pointer.
        icon.addPixmap(sample, QIcon::Selected);
    }
    return icon;
}

/// One setting of the model.
template <typename Value>
struct Setting {
    ScanModel& model;
    Value (ScanModel::*get)() const;
    void (ScanModel::*set)(Value);
    void (ScanModel::*changed)();

    // The lambdas copy the Setting, because the caller's is a local that is gone once the menu is
    // filled. The context objects end each connection when the model or the action is destroyed,
    // so neither lambda outlives what it refers to.
    void bind(QAction& action, Value value) const
    {
        const auto tick = [*this, &action, value] { action.setChecked((model.*get)() == value); };
        action.setCheckable(true);
        QObject::connect(&action, &QAction::triggered, &model, [*this, value] { (model.*set)(value); });
        QObject::connect(&model, changed, &action, tick);
        tick();
    }
};

} // namespace

QString title(HighlightStyle style)
{
    switch (style) {
    case HighlightStyle::rectangle:
        return "Rectangle";
    case HighlightStyle::rounded:
        return "Rounded";
    case HighlightStyle::pill:
        return "Pill";
    case HighlightStyle::marker:
        return "Hand-Painted";
    }
    Q_UNREACHABLE();
}

void addHighlightStyles(QMenu& menu, ScanModel& model)
{
    const Setting<HighlightStyle> setting{model, &ScanModel::highlightStyle, &ScanModel::setHighlightStyle,
                                          &ScanModel::highlightStyleChanged};
    // A new action group is exclusive, so ticking one entry unticks the rest. The menu is its
    // parent and frees it, along with the actions it creates.
    auto* group = new QActionGroup(&menu);
    for (const HighlightStyle style : allHighlightStyles)
        setting.bind(*group->addAction(sampleOf(style), title(style)), style);
    menu.addActions(group->actions());
}

void addNumberings(QMenu& menu, ScanModel& model)
{
    const Setting<CopyNumbering> setting{model, &ScanModel::copyNumbering, &ScanModel::setCopyNumbering,
                                         &ScanModel::copyNumberingChanged};
    auto* group = new QActionGroup(&menu);
    for (const CopyNumbering numbering : allCopyNumberings)
        setting.bind(*group->addAction(title(numbering)), numbering);
    menu.addActions(group->actions());
}

} // namespace quorvel::CopyOptions
