#include "engine/RichText.h"

#include "platform/WorkProgress.h"

namespace quorvel {

RichText RichText::plain(const QString& text, const TextStyle& style)
{
    Paragraph paragraph;
    paragraph.runs.append({text, style});
    return {{paragraph}};
}

QByteArray RichText::string() const
{
    // A gigabyte of text takes seconds.
    constexpr int paragraphsPerTick = 100'000;
    WorkProgress::Pace pace(paragraphsPerTick);
    QByteArray text;
    QString line;
    for (const Paragraph& paragraph : paragraphs) {
        pace.step();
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
