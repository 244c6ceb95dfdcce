#include "Outline.h"

namespace quorvel::test {
namespace {

QString outline(const TextRun& run, const TextStyle& plain)
{
    const TextStyle& style = run.style;
    QStringList marks{style.bold ? "b" : "",
                      style.italic ? "i" : "",
                      style.underline ? "u" : "",
                      style.pitch == TextStyle::Pitch::monospaced ? "mono" : "",
                      style.pointSize != plain.pointSize ? QString::number(style.pointSize) : "",
                      style.color.isValid() ? style.color.name() : "",
                      style.family != plain.family ? style.family : ""};
    marks.removeAll("");
    return marks.isEmpty() ? run.text : '<' + marks.join(' ') + '>' + run.text + "</>";
}

} // namespace

QByteArray outline(const RichText& text, const TextStyle& plain)
{
    QStringList lines;
    for (const Paragraph& paragraph : text.paragraphs) {
        QString& line = lines.emplace_back();
        if (const auto cell = paragraph.cell)
            line += QString("@%1.%2.%3 ").arg(cell->table).arg(cell->row).arg(cell->column);
        if (paragraph.style.listLevel > 0)
            line += QString(">%1 ").arg(paragraph.style.listLevel);
        if (paragraph.style.alignment != Qt::AlignLeft)
            line += paragraph.style.alignment == Qt::AlignHCenter ? "center " : "aligned ";
        for (const TextRun& run : paragraph.runs)
            line += outline(run, plain);
    }
    return lines.join('\n').toUtf8();
}

} // namespace quorvel::test
