#pragma once

#include <QByteArrayView>

#include <optional>
#include <string_view>

namespace quorvel {

/// A qualified name without its prefix.
std::string_view localName(std::string_view name);

/// Receives a document's events. Names come as written, and all texts are UTF-8. A handler may throw.
class XmlHandler {
public:
    struct Attributes {
        const char** namesAndValues; ///< in turns, up to a null pointer

        std::optional<std::string_view> value(std::string_view name) const;
    };

    virtual ~XmlHandler() = default;
    virtual void startElement(std::string_view name, Attributes attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    virtual void characters(std::string_view text) = 0;
};

/// Reports events up to the first fault, and answers whether there was none.
/// External entities are never fetched, and entities made of other entities are a fault.
bool parseXml(QByteArrayView xml, XmlHandler& handler);

} // namespace quorvel
