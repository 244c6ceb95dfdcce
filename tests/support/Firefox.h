#pragma once

#include "support/TestDesktop.h"

#include <QUrl>

namespace quorvel::test {

/// Opens a tab for each address in a Firefox that greets nobody and reaches nothing but loopback. Gives its
/// window once that shows the first, whose title is `title`.
TestDesktop::Window openFirefox(TestDesktop& desktop, const QString& title, const QList<QUrl>& tabs);

} // namespace quorvel::test
