#include "platform/desktop/dialogs/FileChooser.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include <algorithm>

namespace quorvel {

FileChooser::FileChooser(const QString& folder, QWidget* parent)
    : QFileDialog(parent, "Add Files or Folders", folder)
{
    setOption(DontUseNativeDialog);
    setOption(ReadOnly);
    setFileMode(ExistingFiles);
    setLabelText(Accept, "Add");

    // At Qt's own size, the sizes, types and dates are all cut short.
    resize(860, 520);
    QHeaderView* const columns = findChild<QTreeView*>()->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setResizeContentsPrecision(0); // by the visible rows
}

void FileChooser::accept()
{
    const QStringList paths = selectedFiles();
    const auto exists = [](const QString& path) { return QFileInfo::exists(path); };
    // The base class enters a folder instead of choosing it, and says so when a name is wrong.
    if (paths.isEmpty() || isTypingTheWayToAFolder() || !std::all_of(paths.begin(), paths.end(), exists))
        QFileDialog::accept();
    else
        QDialog::accept();
}

bool FileChooser::isTypingTheWayToAFolder() const
{
    const QStringList paths = selectedFiles();
    return qobject_cast<QLineEdit*>(focusWidget()) && paths.size() == 1 && QFileInfo(paths.first()).isDir();
}

} // namespace quorvel
