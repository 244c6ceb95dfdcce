#include "platform/Canvas.h"

#include <QCryptographicHash>

namespace quorvel {

namespace {

/// Enough that no two figures of one document share a key by chance.
constexpr qsizetype keyDigits = 12;

} // namespace

Figure::Figure(QPainterPath outline)
    : m_outline(std::move(outline))
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int index = 0; index < m_outline.elementCount(); ++index) {
        const QPainterPath::Element element = m_outline.elementAt(index);
        for (const double value : {double(element.type), element.x, element.y})
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
    }
    m_key = hash.result().toHex().left(keyDigits);
}

} // namespace quorvel
