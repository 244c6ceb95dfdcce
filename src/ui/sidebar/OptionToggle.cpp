/*
 * Lays out an option's two texts beside a switch. setOn() moves the switch to a given value, while
 * flipped passes on the switch's clicks; the value itself is kept by the caller.
 */
#include "ui/sidebar/OptionToggle.h"

#include "theme/Fonts.h"
#include "theme/Label.h"
#include "theme/Stacks.h"
#include "theme/Switch.h"

namespace quorvel {

OptionToggle::OptionToggle(const QString& title, const QString& detail, QWidget* parent)
    : QWidget(parent)
    , m_switch(new Switch(title, Switch::Size::small))
{
    m_switch->setAccessibleDescription(detail);
    auto* texts
        = column(0, {new Label(title, Fonts::body()), new Label(detail, Fonts::caption(), Brand::secondary)});
    setLayout(row(8, {texts, flexibleSpace(), m_switch}));
    connect(m_switch, &Switch::clicked, this, &OptionToggle::flipped);
}

void OptionToggle::setOn(bool on)
{
    m_switch->setChecked(on);
}

} // namespace quorvel
