/*
 * Adds stamps to the pages of a PDF as annotations and leaves the page contents alone. stampPdf
 * checks the page count, then asks for each page's stamps and hands them to a single Stamper. That
 * one lives as long as the document is edited, so that pages can share what looks alike. Graphics
 * states and figures gather in two dictionaries, which the stamps' forms reach through one common
 * resource object.
 */
#include "platform/pdf/PdfStamps.h"

#include "platform/WorkProgress.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfRewriting.h"
#include "platform/pdf/Qpdf.h"

#include <map>

namespace quorvel {

namespace {

using Object = QPDFObjectHandle;

// The print bit of an annotation's flags. Without it a viewer shows the stamp but leaves it out on
// paper.
constexpr int printFlag = 4;

Object numbers(std::initializer_list<double> values)
{
    std::vector<Object> items;
    items.reserve(values.size());
    for (const double value : values)
        items.push_back(Object::newReal(pdfNumber(value)));
    return Object::newArray(items);
}

// PDF wants the lower left corner, then the upper right. In page space y grows upwards, so the top
// of a QRectF, its smaller y, is the lower edge.
Object rectangle(const QRectF& rect)
{
    return numbers({rect.left(), rect.top(), rect.right(), rect.bottom()});
}

class Stamper {
public:
    explicit Stamper(QPDF& document)
        : m_document(document)
        , m_resources(document.makeIndirectObject(
              Object::newDictionary({{"/ExtGState", m_states}, {"/XObject", m_figures}})))
    {
    }

    void add(Object page, const QList<PdfStamp>& stamps)
    {
        // Left before the page is touched, so a page without stamps keeps the /Annots it had.
        if (stamps.isEmpty())
            return;
        // A list of its own, since pages can share one.
        Object present = page.getKey("/Annots");
        std::vector<Object> annotations
            = present.isArray() ? present.getArrayAsVector() : std::vector<Object>();
        for (const PdfStamp& stamp : stamps) {
            // The place is set on a copy, as the original serves all stamps of this look. The copy
            // still shares the nested /AP, which is harmless while only top-level keys are
            // replaced.
            Object annotation = annotationShowing(stamp).unsafeShallowCopy();
            // A canvas of 100 by 20 with the turn (0, 1, -1, 0) and the offset (300, 400) gets the
            // rectangle 280 400 300 500.
            annotation.replaceKey("/Rect", rectangle(stamp.toPageSpace.mapRect(stamp.appearance.bounds())));
            annotations.push_back(m_document.makeIndirectObject(annotation));
        }
        page.replaceKey("/Annots", Object::newArray(annotations));
    }

private:
    /// The operators, the width and height, and the cosine and sine of the turn.
    using Look = std::tuple<std::string, std::string, std::string, double, double>;

    /// All of an annotation but its place. Stamps that look alike share it, as most of one word's do.
    Object annotationShowing(const PdfStamp& stamp)
    {
        const QSizeF size = stamp.appearance.bounds().size();
        // Two numbers are enough for a turn, since m21 is then -m12 and m22 is m11. Transforms
        // that mirror would need the other two in the key as well.
        const Look look{stamp.appearance.operators(), pdfNumber(size.width()), pdfNumber(size.height()),
                        stamp.toPageSpace.m11(), stamp.toPageSpace.m12()};
        const auto [entry, isNew] = m_annotations.try_emplace(look);
        if (isNew) {
            entry->second = Object::newDictionary({
                {"/Type", Object::newName("/Annot")},
                {"/Subtype", Object::newName("/Stamp")},
                {"/F", Object::newInteger(printFlag)},
                {"/AP", Object::newDictionary({{"/N", formOf(stamp)}})},
            });
        }
        return entry->second;
    }

    /// No transparency group: one would keep the paint from blending with the page.
    Object formOf(const PdfStamp& stamp)
    {
        Object form = m_document.newStream(stamp.appearance.operators());
        Object dictionary = form.getDict();
        dictionary.replaceKey("/Subtype", Object::newName("/Form"));
        dictionary.replaceKey("/BBox", rectangle({{}, stamp.appearance.bounds().size()}));
        dictionary.replaceKey("/Resources", m_resources);
        // The offset stays zero, because a viewer moves the turned box onto /Rect by itself. In
        // the example of 100 by 20, the box turns to x from -20 to 0 and y from 0 to 100, and
        // /Rect shifts it by 300 and 400.
        if (const QTransform& turn = stamp.toPageSpace; !turn.isIdentity())
            dictionary.replaceKey("/Matrix", numbers({turn.m11(), turn.m12(), turn.m21(), turn.m22(), 0, 0}));
        // The first definition of a name serves every form, so a name has to mean the same in all
        // stamps. This goes for the figures below, too.
        for (const auto& [name, source] : stamp.appearance.graphicsStates()) {
            if (!m_states.hasKey(name))
                m_states.replaceKey(name, Object::parse(source));
        }
        for (const auto& [name, figure] : stamp.appearance.figures()) {
            if (!m_figures.hasKey(name))
                m_figures.replaceKey(name, figureForm(figure));
        }
        return form;
    }

    /// Filled with the colour of the place where it is drawn.
    Object figureForm(const Figure& figure)
    {
        const auto [operators, boundingBox] = pdfFigure(figure);
        Object form = m_document.newStream(operators);
        Object dictionary = form.getDict();
        dictionary.replaceKey("/Type", Object::newName("/XObject"));
        dictionary.replaceKey("/Subtype", Object::newName("/Form"));
        dictionary.replaceKey("/BBox", Object::parse(boundingBox));
        // Empty, so a figure's operators can refer to no fonts, graphics states or other forms.
        dictionary.replaceKey("/Resources", Object::newDictionary());
        return form;
    }

    QPDF& m_document;
    // These two must be declared before m_resources, whose initialiser puts them into the resource
    // dictionary. Handles share their object, so entries added later show up there as well.
    Object m_states = Object::newDictionary();
    Object m_figures = Object::newDictionary();
    Object m_resources;
    std::map<Look, Object> m_annotations;
};

} // namespace

QByteArray stampPdf(const QByteArray& pdf, int pageCount,
                    const std::function<QList<PdfStamp>(int page)>& stampsOf, std::stop_token stop)
{
    const auto addStamps = [&](QPDF& document) {
        const std::vector<Object> pages = document.getAllPages();
        if (std::ssize(pages) != pageCount)
            throw PdfError(PdfError::Reason::unreadable);
        Stamper stamper(document);
        // A stop leaves the remaining pages without stamps. The result is then dropped, since
        // rewritePdf asks the same token before it writes.
        for (int page = 0; page < pageCount && !stop.stop_requested(); ++page) {
            stamper.add(pages[page], stampsOf(page));
            WorkProgress::tick();
        }
    };
    return rewritePdf(pdf, addStamps, stop);
}

} // namespace quorvel
