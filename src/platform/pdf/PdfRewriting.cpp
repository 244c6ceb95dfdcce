/*
 * Runs a caller's change on a qpdf document and writes the result to memory. Both entry points
 * wrap the caller's function in a lambda that first gives the document its content, parsed from
 * bytes or started blank, and hand it to one shared writer, so output settings and error handling
 * are the same for both.
 */
#include "platform/pdf/PdfRewriting.h"

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/Qpdf.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFWriter.hh>

namespace quorvel {

namespace {

class ByteCollector final : public Pipeline {
public:
    ByteCollector()
        : Pipeline("output", nullptr)
    {
    }

    void write(const unsigned char* data, size_t length) override
    {
        bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    }
    void finish() override {}

    QByteArray bytes;
};

QByteArray writePdf(const std::function<void(QPDF&)>& make, const std::stop_token& stop)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        make(document);
        // Asked between change and writing, so that a change which broke off early at a stop is
        // not written out half done.
        if (stop.stop_requested())
            return {};

        ByteCollector output;
        QPDFWriter writer(document);
        writer.setOutputPipeline(&output);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setMinimumPDFVersion("1.4"); // the first with transparency
        // A copy's thousands of small annotations take a quarter of the room packed together; a document
        // that had object streams keeps them anyway. This raises the version to 1.5.
        writer.setObjectStreamMode(qpdf_o_generate);
        // qpdf derives such an ID from the output, which it refuses to do for encrypted files.
        writer.setDeterministicID(!document.isEncrypted());
        writer.write();
        return output.bytes;
    } catch (const std::exception&) {
        throw PdfError(PdfError::Reason::unreadable);
    }
}

} // namespace

QByteArray rewritePdf(const QByteArray& pdf, const std::function<void(QPDF&)>& edit, std::stop_token stop)
{
    const auto openAndEdit = [&](QPDF& document) {
        // qpdf reads from this buffer without copying it, also while writing, so `pdf` has to stay
        // unchanged until writePdf returns.
        document.processMemoryFile("input", pdf.constData(), pdf.size());
        edit(document);
    };
    return writePdf(openAndEdit, stop);
}

QByteArray createPdf(const std::function<void(QPDF&)>& fill)
{
    const auto startAndFill = [&](QPDF& document) {
        document.emptyPDF();
        fill(document);
    };
    return writePdf(startAndFill, {});
}

} // namespace quorvel
