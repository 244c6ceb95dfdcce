#include "platform/pdf/PdfStamps.h"

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfRewriting.h"
#include "platform/pdf/Qpdf.h"

#include <map>

namespace quorvel {

namespace {

using Object = QPDFObjectHandle;

constexpr int printFlag = 4;

Object numbers(std::initializer_list<double> values)
{
    std::vector<Object> items;
    for (const double value : values)
        items.push_back(Object::newReal(QByteArray::number(value, 'f', 2).toStdString()));
    return Object::newArray(items);
}

Object rectangle(const QRectF& rect)
{
    return numbers({rect.left(), rect.top(), rect.right(), rect.bottom()});
}

class Stamper {
public:
    explicit Stamper(QPDF& document)
        : m_document(document)
        , m_resources(document.makeIndirectObject(Object::newDictionary({{"/ExtGState", m_states}})))
    {
    }

    void add(Object page, const QList<PdfStamp>& stamps)
    {
        if (stamps.isEmpty())
            return;
        // A list of its own, since pages can share one.
        Object present = page.getKey("/Annots");
        std::vector<Object> annotations
            = present.isArray() ? present.getArrayAsVector() : std::vector<Object>();
        for (const PdfStamp& stamp : stamps) {
            annotations.push_back(m_document.makeIndirectObject(Object::newDictionary({
                {"/Type", Object::newName("/Annot")},
                {"/Subtype", Object::newName("/Stamp")},
                {"/F", Object::newInteger(printFlag)},
                {"/Rect", rectangle(stamp.toPageSpace.mapRect(stamp.appearance.bounds()))},
                {"/AP", Object::newDictionary({{"/N", formOf(stamp)}})},
            })));
        }
        page.replaceKey("/Annots", Object::newArray(annotations));
    }

private:
    /// Stamps that look alike share a form, as most of one word's do. It is no transparency group: one would
    /// keep its paint from blending with the page.
    Object formOf(const PdfStamp& stamp)
    {
        const QTransform& turn = stamp.toPageSpace;
        Object box = rectangle({{}, stamp.appearance.bounds().size()});
        Object matrix = numbers({turn.m11(), turn.m12(), turn.m21(), turn.m22(), 0, 0});
        const std::string operators = stamp.appearance.operators().toStdString();

        const auto [entry, isNew] = m_forms.try_emplace(box.unparse() + matrix.unparse() + operators);
        Object& form = entry->second;
        if (!isNew)
            return form;

        form = m_document.newStream(operators);
        Object dictionary = form.getDict();
        dictionary.replaceKey("/Subtype", Object::newName("/Form"));
        dictionary.replaceKey("/BBox", box);
        dictionary.replaceKey("/Resources", m_resources);
        if (!turn.isIdentity())
            dictionary.replaceKey("/Matrix", matrix);
        for (const auto& [name, source] : stamp.appearance.graphicsStates().asKeyValueRange()) {
            if (!m_states.hasKey(name.toStdString()))
                m_states.replaceKey(name.toStdString(), Object::parse(source.toStdString()));
        }
        return form;
    }

    QPDF& m_document;
    Object m_states = Object::newDictionary();
    Object m_resources;
    std::map<std::string, Object> m_forms;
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
        for (int page = 0; page < pageCount && !stop.stop_requested(); ++page)
            stamper.add(pages[page], stampsOf(page));
    };
    return rewritePdf(pdf, addStamps, stop);
}

} // namespace quorvel
