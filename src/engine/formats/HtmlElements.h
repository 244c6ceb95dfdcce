#pragma once

#include "engine/RichText.h"
#include "engine/formats/HtmlTokenizer.h"

namespace quorvel::Html {

/// How an element takes part in the flow of text.
enum class Display {
    text, ///< within the line, and perhaps within a word
    box,  ///< within the line, apart from the words beside it
    block,
    none,
};

/// What an element hands down to those within it.
struct Look {
    TextStyle text;
    ParagraphStyle paragraph;
    bool keepsSpaces = false;
};

/// An element that has no content and no end tag.
bool isVoid(const QByteArray& name);
/// Whether the name alone makes it a block.
bool isBlock(const QByteArray& name);
bool isHeading(const QByteArray& name);

/// Changes `look` by the tag's name, its attributes and its own style.
Display applyTag(const Token& tag, Look& look);

} // namespace quorvel::Html
