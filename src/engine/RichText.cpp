#include "engine/RichText.h"

namespace quorvel {

RichText RichText::plain(const QString& text, const TextStyle& style)
{
    Paragraph paragraph;
    paragraph.runs.append({text, style});
    return {{paragraph}};
}

QByteArray RichText::string() const
{
    QByteArray text;
    QString line;
    for (const Paragraph& paragraph : paragraphs) {
        if (&paragraph != &paragraphs.first())
            text += '\n';
        // Joined before encoding, since the halves of a surrogate pair can lie in two runs.
        line.clear();
        for (const TextRun& run : paragraph.runs)
            line += run.text;
        text += line.toUtf8();
    }
    return text;
}

} // namespace quorvel
