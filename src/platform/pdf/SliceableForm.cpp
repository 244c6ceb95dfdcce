/*
 * Takes a form's content stream apart into pieces, in drawing order, and joins a choice of them
 * into new forms. The constructor runs a Reader over the stream once; it follows the
 * transformations to learn where text, pictures and nested forms lie on the page, and nested forms
 * are read the same way. After that, textRuns tells where text lies, and slice can be called for
 * one band after another.
 */
#include "platform/pdf/SliceableForm.h"

#include <QByteArray>
#include <QRectF>

#include <qpdf/QPDFPageObjectHelper.hh>

namespace quorvel {
namespace {

// How far glyphs reach from the baseline, in font sizes. Together just under the usual line spacing.
constexpr double ascent = 0.87;
constexpr double descent = 0.25;

Band bandOf(const QRectF& rect, const QTransform& toPage)
{
    const QRectF mapped = toPage.mapRect(rect);
    return {mapped.top(), mapped.bottom()};
}

// A missing or malformed /Matrix counts as the identity, which is PDF's default.
QTransform matrixOf(QPDFObjectHandle form)
{
    QPDFObjectHandle entry = form.getDict().getKey("/Matrix");
    if (!entry.isMatrix())
        return {};
    const auto matrix = entry.getArrayAsMatrix();
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
}

} // namespace

/// Follows the transformations of a content stream, and files its operators as pieces.
class SliceableForm::Reader : public QPDFObjectHandle::TokenFilter {
public:
    Reader(SliceableForm& target, const QTransform& toPage)
        : m_pieces(target.m_pieces)
        , m_objects(target.m_form.getDict().getKey("/Resources").getKeyIfDict("/XObject"))
        , m_transforms{toPage}
    {
        // Operators are added to the last piece, so there has to be one from the start.
        m_pieces.emplace_back();
    }

    void handleToken(const QPDFTokenizer::Token& token) override
    {
        // Operands come before their operator. The raw text, white space included, gathers here
        // until a word completes the operation.
        m_operation += token.getRawValue();
        switch (token.getType()) {
        case QPDFTokenizer::tt_integer:
        case QPDFTokenizer::tt_real:
            m_numbers.append(QByteArrayView(token.getValue()).toDouble());
            break;
        case QPDFTokenizer::tt_name:
            m_name = token.getValue();
            break;
        case QPDFTokenizer::tt_word:
            carryOut(token.getValue());
            m_operation.clear();
            m_numbers.clear();
            break;
        default:
            break;
        }
    }

private:
    void carryOut(std::string_view word)
    {
        // Left before the code is filed, since slice writes this operator anew under another name.
        if (word == "Do") {
            placeObject();
            return;
        }
        // BT opens its piece before the code is added, and ET opens the next one after. A text
        // piece thus holds both brackets and can be left out whole.
        if (word == "BT") {
            m_pieces.push_back({Piece::Kind::text});
            m_textMatrix = {};
        }
        m_pieces.back().code += m_operation;

        // New matrices go on the left, so they apply first. Where depth is 800 - y, a Tm that
        // moves to y 700 and a Td of 0 -12 put the baseline at y 688, a depth of 112. An unmatched
        // Q leaves the first transformation in place, so last() stays valid.
        if (word == "Tj" || word == "TJ")
            showGlyphs();
        else if (word == "Td")
            m_textMatrix.translate(m_numbers.value(0), m_numbers.value(1));
        else if (word == "Tm")
            m_textMatrix = operandMatrix();
        else if (word == "Tf")
            m_fontSize = m_numbers.value(0);
        else if (word == "ET")
            m_pieces.emplace_back();
        else if (word == "cm")
            m_transforms.last() = operandMatrix() * m_transforms.last();
        else if (word == "q")
            m_transforms.append(m_transforms.last());
        else if (word == "Q" && m_transforms.size() > 1)
            m_transforms.removeLast();
    }

    void showGlyphs()
    {
        Piece& run = m_pieces.back();
        const QTransform toPage = m_textMatrix * m_transforms.last();
        // An extent still inside out marks the first glyphs of the run. They settle the baseline,
        // and later ones only widen the extent.
        if (run.extent.top > run.extent.bottom)
            run.baseline = toPage.dy();
        // At font size 10 and a baseline at depth 100, unscaled, this gives 91.3 to 102.5.
        run.extent.include(
            bandOf({0, -descent * m_fontSize, m_fontSize, (ascent + descent) * m_fontSize}, toPage));
    }

    void placeObject()
    {
        QPDFObjectHandle object = m_objects.getKeyIfDict(m_name);
        const QTransform& toPage = m_transforms.last();
        // The nested constructor applies the form's own matrix itself, so it gets the plain
        // `toPage`, while the box here needs the product.
        if (object.isFormXObject()) {
            const auto box = object.getDict().getKey("/BBox").getArrayAsRectangle();
            m_pieces.push_back({
                .kind = Piece::Kind::form,
                .extent
                = bandOf({QPointF(box.llx, box.lly), QPointF(box.urx, box.ury)}, matrixOf(object) * toPage),
                .form = std::make_unique<SliceableForm>(object, toPage),
            });
        } else if (object.isStream()) {
            m_pieces.push_back(
                {.kind = Piece::Kind::picture, .extent = bandOf({0, 0, 1, 1}, toPage), .picture = object});
        }
        m_pieces.emplace_back();
    }

    QTransform operandMatrix() const
    {
        return {m_numbers.value(0), m_numbers.value(1), m_numbers.value(2),
                m_numbers.value(3), m_numbers.value(4), m_numbers.value(5)};
    }

    std::vector<Piece>& m_pieces;
    QPDFObjectHandle m_objects;
    QList<QTransform> m_transforms;
    QTransform m_textMatrix;
    double m_fontSize = 0;

    std::string m_operation;
    QList<double> m_numbers;
    std::string m_name;
};

SliceableForm::SliceableForm(QPDFObjectHandle form, const QTransform& toPage)
    : m_form(form)
{
    Reader reader(*this, matrixOf(form) * toPage);
    // Without a pipeline for output the filter only reads, and the form stays as it is.
    QPDFPageObjectHelper(form).filterContents(&reader);
}

std::vector<SliceableForm::TextRun> SliceableForm::textRuns() const
{
    std::vector<TextRun> runs;
    // Nested runs are already in points from the page's top, so they are taken over unchanged.
    for (const Piece& piece : m_pieces) {
        if (piece.kind == Piece::Kind::text)
            runs.push_back({piece.extent, piece.baseline});
        else if (piece.kind == Piece::Kind::form)
            std::ranges::copy(piece.form->textRuns(), std::back_inserter(runs));
    }
    return runs;
}

QPDFObjectHandle SliceableForm::slice(Band owned, Band shown) const
{
    std::string code;
    std::map<std::string, QPDFObjectHandle> objects;
    for (const Piece& piece : m_pieces) {
        // Drawing code stays in each slice, as it holds the q, Q and cm that other pieces depend
        // on. Text goes by its baseline: one at exactly 100 belongs to the band that ends at 100,
        // not to the one that starts there. Pictures and forms go by what is shown and can be in
        // two slices.
        if (piece.kind == Piece::Kind::drawing || piece.kind == Piece::Kind::text) {
            if (piece.kind == Piece::Kind::drawing || owned.contains(piece.baseline))
                code += piece.code;
        } else if (piece.extent.overlaps(shown)) {
            const std::string name = "/X" + std::to_string(objects.size());
            objects[name] = piece.form ? piece.form->slice(owned, shown) : piece.picture;
            code += '\n' + name + " Do";
        }
    }

    QPDFObjectHandle copy = QPDFObjectHandle::newStream(m_form.getOwningQPDF(), code);
    QPDFObjectHandle original = m_form.getDict();
    // With the box and matrix of the whole, a slice keeps the form's coordinates; moving and
    // cropping is left to the page that draws it.
    for (const char* key : {"/Type", "/Subtype", "/BBox", "/Matrix", "/Group"})
        copy.getDict().replaceKey(key, original.getKey(key));
    // A dictionary of its own, so that replacing /XObject leaves the original's resources alone.
    // Fonts and the like remain shared.
    QPDFObjectHandle resources
        = QPDFObjectHandle::newDictionary(original.getKey("/Resources").getDictAsMap());
    resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary(objects));
    copy.getDict().replaceKey("/Resources", resources);
    return copy;
}

} // namespace quorvel
