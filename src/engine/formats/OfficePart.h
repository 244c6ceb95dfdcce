#pragma once

#include "engine/formats/XmlTree.h"
#include "engine/formats/ZipArchive.h"

#include <QHash>

namespace quorvel {

/// An XML entry of an Office Open XML package, with the entries that it refers to.
class OfficePart {
public:
    /// The empty name stands for the package itself, which has nothing but references.
    OfficePart(const ZipArchive& package, const QString& name);

    const XmlTree& tree() const { return m_tree; }

    /// These give the name of an entry, or the empty text.
    QString target(XmlNode idAttribute) const { return m_targetsById.value(idAttribute.string()); }
    /// `type` is the last word of a relationship's type, such as "styles".
    QString targetOfType(const QString& type) const { return m_targetsByType.value(type); }

private:
    XmlTree m_tree;
    QHash<QString, QString> m_targetsById;
    QHash<QString, QString> m_targetsByType;
};

} // namespace quorvel
