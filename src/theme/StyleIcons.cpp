/*
 * Picks, through one switch, the symbol and colour that stand for a Qt standard pixmap. Nothing is
 * drawn here: symbolIcon() returns an icon that renders itself when it is painted and looks up its
 * colour then.
 */
#include "theme/StyleIcons.h"

#include "theme/Symbols.h"

namespace quorvel::StyleIcons {

QIcon iconFor(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_MessageBoxWarning:
        return symbolIcon(Symbol::warningFilled, Brand::orange);
    case QStyle::SP_ToolBarHorizontalExtensionButton: // leads to the menus that a narrow bar has no room for
        return symbolIcon(Symbol::chevronRight);
    case QStyle::SP_ArrowBack:
        return symbolIcon(Symbol::arrowLeft);
    case QStyle::SP_ArrowForward:
        return symbolIcon(Symbol::arrowRight);
    case QStyle::SP_FileDialogToParent:
        return symbolIcon(Symbol::arrowUp);
    case QStyle::SP_FileDialogNewFolder:
        return symbolIcon(Symbol::folderPlus);
    case QStyle::SP_FileDialogListView:
        return symbolIcon(Symbol::grid);
    case QStyle::SP_FileDialogDetailedView:
        return symbolIcon(Symbol::list);
    case QStyle::SP_ComputerIcon:
        return symbolIcon(Symbol::computer, Brand::secondary);
    // Plain, home and linked folders share one picture, so a link looks the same as a real folder.
    case QStyle::SP_DirIcon:
    case QStyle::SP_DirHomeIcon:
    case QStyle::SP_DirLinkIcon:
        return symbolIcon(Symbol::folderFilled, Brand::teal);
    case QStyle::SP_FileIcon:
    case QStyle::SP_FileLinkIcon:
        return symbolIcon(Symbol::document, Brand::secondary);
    // A pixmap without a case of its own yields a null icon, which callers can test with isNull().
    default:
        return {};
    }
}

} // namespace quorvel::StyleIcons
