#pragma once

#include <QIcon>
#include <QStyle>

namespace quorvel::StyleIcons {

/// Our symbol for one of the icons of Qt's alerts and file dialogs; null where we have none.
QIcon iconFor(QStyle::StandardPixmap icon);

} // namespace quorvel::StyleIcons
