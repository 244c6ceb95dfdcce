#include "platform/desktop/dialogs/FileChooser.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTreeView>

#include <algorithm>

namespace quorvel {
namespace {

constexpr int sidebarWidth = 140;

QList<QUrl> usualPlaces()
{
    QList<QUrl> places;
    for (const auto place : {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation,
                             QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        const QString folder = QStandardPaths::writableLocation(place);
        if (QFileInfo(folder).isDir())
            places.append(QUrl::fromLocalFile(folder));
    }
    return places;
}

} // namespace

void dressFileDialog(QFileDialog& dialog)
{
    auto* const files = dialog.findChild<QTreeView*>();
    if (!files)
        return; // the desktop's own dialog, which lays itself out
    dialog.setSidebarUrls(dialog.sidebarUrls() + usualPlaces());
    if (auto* const sidebar = dialog.findChild<QWidget*>("sidebar"))
        sidebar->setMinimumWidth(sidebarWidth);

    // At Qt's own size, the sizes, types and dates are all cut short.
    dialog.resize(860, 520);
    QHeaderView* const columns = files->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setResizeContentsPrecision(0); // by the visible rows
}

FileChooser::FileChooser(const QString& folder, QWidget* parent)
    : QFileDialog(parent, "Add Files or Folders", folder)
{
    setOption(DontUseNativeDialog);
    setOption(ReadOnly);
    setFileMode(ExistingFiles);
    dressFileDialog(*this);

    // The base class calls the button "Open" whenever a folder is selected.
    const auto nameButton = [this] { setLabelText(Accept, "&Add"); };
    nameButton();
    connect(findChild<QTreeView*>()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            nameButton);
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
