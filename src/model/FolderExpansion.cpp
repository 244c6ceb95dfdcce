#include "model/FolderExpansion.h"

#include "engine/FileKinds.h"
#include "platform/NumericCollation.h"

#include <QDirIterator>

#include <algorithm>

namespace quorvel {
namespace {

/// A folder that is one document.
bool isPackage(const QString& folder)
{
    return DocumentText::extensionOf(folder) == "rtfd";
}

bool isKnownByName(const QString& path)
{
    return DocumentText::supportedExtensions().contains(DocumentText::extensionOf(path))
        || DocumentText::isCode(path);
}

QStringList documentsBelow(const QString& root, const std::stop_token& stop)
{
    QStringList documents;
    QStringList folders = {root};
    while (!folders.isEmpty() && !stop.stop_requested()) {
        // The filter leaves out hidden entries, broken links, FIFOs, sockets and devices.
        QDirIterator entries(folders.takeLast(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            const QFileInfo entry = entries.nextFileInfo();
            const QString name = entry.fileName();
            if (DocumentText::skippedFolders().contains(name))
                continue;
            if (entry.isDir()) {
                // A link may lead in a circle, or out into the whole disk.
                if (!entry.isSymLink() && !isPackage(name))
                    folders.append(entry.filePath());
            } else if (isKnownByName(name)) {
                documents.append(entry.filePath());
            }
        }
    }
    // Names that differ only in case would otherwise come in the order of the disk.
    documents.sort();
    return documents;
}

QStringList inFileManagerOrder(const QStringList& paths)
{
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    for (const QString& path : paths)
        keyed.emplace_back(numericSortKey(path), path);
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });

    QStringList sorted;
    for (const auto& [key, path] : keyed)
        sorted.append(path);
    return sorted;
}

} // namespace

QStringList expandToDocuments(const QStringList& paths, const std::stop_token& stop)
{
    QStringList documents;
    for (const QString& given : paths) {
        if (stop.stop_requested())
            return {};
        const QFileInfo entry(given);
        const QString path = QDir::cleanPath(entry.absoluteFilePath());
        if (entry.isDir())
            documents += isPackage(path) ? QStringList{path} : documentsBelow(path, stop);
        else if (entry.isFile() && (isKnownByName(path) || DocumentText::fileLooksLikeText(path)))
            documents.append(path);
    }
    return inFileManagerOrder(documents);
}

} // namespace quorvel
