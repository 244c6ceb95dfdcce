/*
 * Walks the tokens of a font or colour table and gathers its entries until the tokenizer reports
 * the end. In both tables control words fill in the entry at hand, and a semicolon in the text
 * closes it. Fonts are keyed by the number from \f, colours by their position in the list.
 */
#include "engine/formats/RtfTables.h"

#include "engine/formats/Encodings.h"
#include "engine/formats/RtfTokenizer.h"

namespace quorvel::Rtf {

QHash<int, Font> fontTable(QByteArrayView group, int documentCodePage)
{
    QHash<int, Font> fonts;
    int number = 0;
    QByteArray name;
    Tokenizer tokens(group);
    for (Token token; (token = tokens.next()).kind != Token::Kind::end;) {
        const int value = token.parameter.value_or(0);
        if (token.kind == Token::Kind::bytes) {
            name += QByteArrayView(token.text);
            // A name may arrive in several tokens, since each escaped byte is one of its own.
            // Decoding waits for the semicolon, so that a character of several bytes is not cut
            // apart.
            if (const qsizetype end = token.text.ends_with(';') ? name.indexOf(';') : -1; end >= 0) {
                Font& font = fonts[number];
                const bool isPictures = font.codePage == Encodings::symbolCodePage;
                font.family = Encodings::decode(name.first(end),
                                                isPictures ? documentCodePage
                                                           : font.codePage.value_or(documentCodePage))
                                  .trimmed();
                name.clear();
            }
        } else if (token.text == "*") {
            // Skips the rest of a starred group, whose text would otherwise end up in the font's
            // name.
            tokens.takeGroup();
        } else if (token.text == "f") {
            number = value;
            name.clear();
        } else if (token.text == "fcharset") {
            fonts[number].codePage = Encodings::codePageOfCharset(value);
        } else if (token.text == "cpg") {
            fonts[number].codePage = value;
        } else if (token.text == "fprq" && value == 1) {
            fonts[number].pitch = TextStyle::Pitch::monospaced;
        }
    }
    return fonts;
}

QList<QColor> colorTable(QByteArrayView group)
{
    QList<QColor> colors;
    QColor color; // An entry without components is the default colour.
    Tokenizer tokens(group);
    for (Token token; (token = tokens.next()).kind != Token::Kind::end;) {
        const int value = token.parameter.value_or(0) & 0xff;
        // The exchange leaves an invalid colour for the next entry. A table that starts with a
        // lone semicolon and goes on with \red255; has the default colour at 0 and red at 1.
        if (token.kind == Token::Kind::bytes && QByteArrayView(token.text).contains(';'))
            colors << std::exchange(color, {});
        else if (token.text == "red")
            color.setRed(value);
        else if (token.text == "green")
            color.setGreen(value);
        else if (token.text == "blue")
            color.setBlue(value);
    }
    return colors;
}

} // namespace quorvel::Rtf
