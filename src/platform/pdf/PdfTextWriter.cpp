#include "platform/pdf/PdfTextWriter.h"

#include "platform/pdf/PdfRewriting.h"
#include "platform/pdf/Qpdf.h"

namespace quorvel {

namespace {

constexpr int pointsPerInch = 72;

/// Qt cannot write marked content. The glyphs are fenced in by two rectangles off the paper, which make way
/// for it afterwards.
constexpr QRectF fence(-7, -7, 1, 1);
constexpr std::string_view fenceOperators = "-7 -7 1 1 re\nf\n";

/// Qt notes the time of writing. Blanks in its place keep the file's offsets true.
QByteArray undated(QByteArray pdf)
{
    if (const qsizetype start = pdf.indexOf("/CreationDate ("); start >= 0)
        std::fill_n(pdf.begin() + start, pdf.indexOf(')', start) + 1 - start, ' ');
    return pdf;
}

/// The brackets hug the text objects: Poppler places the text by the font that is current at the closing one.
std::string bracketed(std::string operators, const QString& text)
{
    constexpr std::string_view textEnd = "ET\n";
    const size_t start = operators.find("BT\n");
    const size_t end = operators.rfind(textEnd);
    // Qt brackets the second stroke of an imitated bold itself, and readers do not take one within another.
    if (start == operators.npos || end == operators.npos || operators.find("/ActualText") != operators.npos)
        return operators;
    const std::string literal = QPDFObjectHandle::newUnicodeString(text.toStdString()).unparse();
    return operators.insert(end + textEnd.size(), "EMC\n")
        .insert(start, "/Span <</ActualText " + literal + ">> BDC\n");
}

void addActualTexts(QPDF& document, const QStringList& texts)
{
    qsizetype fences = 0;
    for (QPDFObjectHandle page : document.getAllPages()) {
        QPDFObjectHandle stream = page.getKey("/Contents");
        const auto data = stream.getStreamData();
        std::string_view rest(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        std::string content;
        for (size_t found = 0; (found = rest.find(fenceOperators)) != rest.npos; ++fences) {
            const std::string before(rest.substr(0, found));
            content += fences % 2 == 0 ? before : bracketed(before, texts.value(fences / 2));
            rest.remove_prefix(found + fenceOperators.size());
        }
        if (!content.empty())
            stream.replaceStreamData(content.append(rest), QPDFObjectHandle::newNull(),
                                     QPDFObjectHandle::newNull());
    }
}

} // namespace

PdfTextWriter::PdfTextWriter(const QPageSize& paper, int unitsPerPoint)
{
    m_output.open(QIODevice::WriteOnly);
    m_writer.setResolution(pointsPerInch * unitsPerPoint);
    m_writer.setPageLayout({paper, QPageLayout::Portrait, {}});
    m_painter.begin(&m_writer);
}

void PdfTextWriter::drawAs(const QString& text, const std::function<void()>& draw)
{
    m_actualTexts += text;
    m_painter.fillRect(fence, Qt::white);
    draw();
    m_painter.fillRect(fence, Qt::white);
}

QByteArray PdfTextWriter::finish()
{
    m_painter.end();
    const QByteArray pdf = undated(m_output.data());
    if (m_actualTexts.isEmpty())
        return pdf;
    return rewritePdf(pdf, [this](QPDF& document) { addActualTexts(document, m_actualTexts); });
}

} // namespace quorvel
