#pragma once

#include <QSize>
#include <QString>

/// The scripts that make Chromium print a page as it stands on screen. Left to itself it lays the page out
/// anew for paper: fixed bars and table heads repeat on every sheet, and 100vh becomes the sheet's height.
namespace quorvel::PrintLayout {

/// The sheet that holds everything. A blank one of the window's size precedes it, because the first sheet is
/// what viewport units refer to.
constexpr int contentPage = 2;

/// Keeps the page from noticing that it is printed. Must run before the page's own scripts.
QString concealment();

// The rest are for WebPage::run(), in this order.

/// Some pages are as high as the window and scroll a pane that fills most of it. Has the window scroll
/// instead.
QString unrolling();

/// Takes away the effects under which a word would be printed twice, in pieces, or as a picture.
/// The page's height may change.
QString plainText();

/// Readies the page for one sheet of `height` CSS pixels. WebPage::exportPdf() runs it.
QString oneSheet(QSize window, int height);

} // namespace quorvel::PrintLayout
