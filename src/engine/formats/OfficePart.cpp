/*
 * Loads one XML entry and its relationships file, and resolves each target to an entry name that
 * can be looked up by id or type.
 */
#include "engine/formats/OfficePart.h"

#include <QDir>
#include <QUrl>

namespace quorvel {

OfficePart::OfficePart(const ZipArchive& package, const QString& name)
    : m_tree(package.entry(name))
{
    // For "word/document.xml" the relationships are in "word/_rels/document.xml.rels"; for the
    // empty name, in "_rels/.rels".
    const QString folder = name.left(name.lastIndexOf('/') + 1);
    const XmlTree relationships(package.entry(folder + "_rels/" + name.mid(folder.size()) + ".rels"));
    for (const XmlNode relationship : relationships.root().children("Relationship")) {
        const QString target = relationship["Target"].string();
        QString entry = QDir::cleanPath(target.startsWith('/') ? target.mid(1) : folder + target);
        if (!package.contains(entry))
            entry = QUrl::fromPercentEncoding(entry.toUtf8());
        m_targetsById[relationship["Id"].string()] = entry;
        m_targetsByType[relationship["Type"].string().section('/', -1)] = entry;
    }
}

} // namespace quorvel
