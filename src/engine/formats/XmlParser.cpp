/*
 * Runs Expat over an XML document and passes its events to an XmlHandler. parseXml() feeds the
 * parser piece by piece, and the C callbacks reach the handler through deliver(). A Parse on the
 * stack of parseXml() links them: it carries the handler in and brings an exception back out, to
 * be thrown again once Expat has returned.
 */
#include "engine/formats/XmlParser.h"

#include "engine/formats/Bytes.h"
#include "platform/WorkProgress.h"

#include <exception>
#include <expat.h>
#include <memory>

namespace quorvel {
namespace {

struct Parse {
    XML_Parser parser;
    XmlHandler& handler;
    std::exception_ptr failure;
};

/// An exception must not pass through the C library, so it waits until the parser has stopped.
template <typename Event>
void deliver(void* context, Event event)
{
    Parse& parse = *static_cast<Parse*>(context);
    // Expat may still report some events after it was told to stop, and a handler that has thrown
    // must not see them.
    if (parse.failure)
        return;
    try {
        event(parse.handler);
    } catch (...) {
        parse.failure = std::current_exception();
        XML_StopParser(parse.parser, XML_FALSE);
    }
}

void onStart(void* context, const char* name, const char** attributes)
{
    deliver(context, [&](XmlHandler& handler) { handler.startElement(name, {attributes}); });
}

void onEnd(void* context, const char* name)
{
    deliver(context, [&](XmlHandler& handler) { handler.endElement(name); });
}

void onCharacters(void* context, const char* text, int length)
{
    deliver(context, [&](XmlHandler& handler) { handler.characters({text, size_t(length)}); });
}

/// Expat bounds the growth that entities cause, but not how deeply they nest.
void onEntity(void* context, const char*, int, const char* value, int length, const char*, const char*,
              const char*, const char*)
{
    // The value is null for an external entity. One that refers to another, like "&a;", ends the
    // parse without an exception, so parseXml() returns false.
    if (value && QByteArrayView(value, length).contains('&'))
        XML_StopParser(static_cast<Parse*>(context)->parser, XML_FALSE);
}

} // namespace

// Gives "row" for both "row" and "x:row".
std::string_view localName(std::string_view name)
{
    const size_t colon = name.find(':');
    return colon == name.npos ? name : name.substr(colon + 1);
}

std::optional<std::string_view> XmlHandler::Attributes::value(std::string_view name) const
{
    // Expat lists names and values in turn and ends the list with a null pointer.
    for (const char** pair = namesAndValues; *pair; pair += 2) {
        if (pair[0] == name)
            return pair[1];
    }
    return std::nullopt;
}

// Returns false for empty or malformed input, by which time the handler may already have received
// the events before the error.
bool parseXml(QByteArrayView xml, XmlHandler& handler)
{
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              XML_ParserFree);
    Parse parse{parser.get(), handler, nullptr};
    XML_SetUserData(parse.parser, &parse);
    XML_SetElementHandler(parse.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parse.parser, onCharacters);
    XML_SetEntityDeclHandler(parse.parser, onEntity);

    // In pieces, since the parser copies what it is given.
    constexpr qint64 step = 4 << 20;
    bool wellFormed = !xml.isEmpty();
    for (qint64 offset = 0; wellFormed && offset < xml.size(); offset += step) {
        const QByteArrayView piece = Bytes::slice(xml, offset, step);
        // The flag for the final piece lets Expat reject a document that breaks off early. For 10
        // MiB the pieces are 4, 4 and 2 MiB, and the third one sets it.
        wellFormed = XML_Parse(parse.parser, piece.data(), int(piece.size()), piece.end() == xml.end())
            == XML_STATUS_OK;
        WorkProgress::tick();
    }
    // Checked before the result, since a stopped parser also makes wellFormed false and the
    // handler's exception would be lost.
    if (parse.failure)
        std::rethrow_exception(parse.failure);
    return wellFormed;
}

} // namespace quorvel
