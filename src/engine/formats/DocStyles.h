#pragma once

#include "engine/formats/DocFile.h"
#include "engine/formats/WordText.h"

namespace quorvel::Doc {

struct Format : WordFormat {
    std::optional<int> codePage; ///< of the font, in Word 6 and 95
    bool deleted = false;
    bool inTable = false;
    bool endsRow = false; ///< the paragraph is no more than the mark that ends a row
    bool endsInnerRow = false;
    std::optional<QChar> symbol; ///< shown in place of the stored character
};

/// Whether some section has a first page with headers of its own.
bool hasTitlePage(const File& file);

/// The styles and fonts of a document, and the changes that are made on top of them.
class Styles {
public:
    explicit Styles(const File& file);

    /// The paragraph whose mark is at `offset` in the main stream.
    Format ofParagraph(qint64 offset) const;
    void apply(QByteArrayView changes, Format& format) const;

private:
    struct Font {
        QString family;
        TextStyle::Pitch pitch = TextStyle::Pitch::proportional;
        std::optional<int> codePage;
    };

    struct Style {
        int base = -1;
        QByteArrayView paragraphChanges;
        QByteArrayView characterChanges;
    };

    void readFonts();
    void readStyles();
    void applyStyle(int number, Format& format) const;
    void applyDirect(QByteArrayView changes, Format& format) const;
    void applyToCharacters(int code, QByteArrayView operand, Format& format) const;
    void setFont(int number, Format& format) const;

    const File& m_file;
    QList<Font> m_fonts;
    QList<Style> m_styles;
    Format m_defaults;
};

} // namespace quorvel::Doc
