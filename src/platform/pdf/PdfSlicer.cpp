#include "platform/pdf/PdfSlicer.h"

#include "platform/pdf/PdfRewriting.h"
#include "platform/pdf/SliceableForm.h"

#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

using TextRuns = std::vector<SliceableForm::TextRun>;

/// How far above the lowest possible cut a gap between lines is looked for, in points.
constexpr int gapSearchDistance = 400;

struct Slice {
    Band owned; ///< where the baselines of its text lie
    Band shown;
};

double cutAbove(double limit, const TextRuns& runs)
{
    for (int distance = 0; distance < gapSearchDistance; ++distance) {
        const double cut = limit - distance;
        if (std::ranges::none_of(runs, [cut](const auto& run) { return run.extent.contains(cut); }))
            return cut;
    }
    return limit - gapSearchDistance / 2.0;
}

/// Columns whose lines are out of step leave no gap. Two pages then overlap a little, so that each shows its
/// own lines whole.
std::vector<Slice> planSlices(const TextRuns& runs, double height, double sliceHeight)
{
    std::vector<Slice> slices;
    for (Slice next{{0, 0}, {0, 0}}; next.owned.top < height;) {
        Slice& slice = slices.emplace_back(next);
        const double limit = slice.shown.top + sliceHeight;
        const double cut = limit >= height ? height : cutAbove(limit, runs);
        slice.owned.bottom = slice.shown.bottom = cut;
        next = {{cut, cut}, {cut, cut}};

        for (const auto& [extent, baseline] : runs) {
            if (!extent.contains(cut))
                continue;
            if (baseline <= cut)
                slice.shown.include({cut, std::min({std::ceil(extent.bottom), limit, height})});
            else
                next.shown.include({std::max(std::floor(extent.top), cut - gapSearchDistance), cut});
        }
    }
    return slices;
}

/// The links to web addresses. Those to places in the page would lead to the page that is taken apart.
QPDFObjectHandle linksIn(QPDFPageObjectHelper& tallPage, const QPDFMatrix& placement, double sliceHeight)
{
    QPDFObjectHandle links = QPDFObjectHandle::newArray();
    for (auto& link : tallPage.getAnnotations("/Link")) {
        const auto rect = placement.transformRectangle(link.getRect());
        if (!link.getObjectHandle().hasKey("/A") || rect.ury <= 0 || rect.lly >= sliceHeight)
            continue;
        QPDFObjectHandle moved = link.getObjectHandle().shallowCopy();
        moved.replaceKey("/Rect", QPDFObjectHandle::newFromRectangle(rect));
        links.appendItem(link.getObjectHandle().getQPDF().makeIndirectObject(moved));
    }
    return links;
}

void replaceWithSlices(QPDF& document, QSizeF size, double sliceHeight)
{
    QPDFPageObjectHelper tallPage(document.getAllPages().at(0));
    const auto box = tallPage.getMediaBox().getArrayAsRectangle();
    const double scale = size.width() / box.urx;
    const SliceableForm content(tallPage.getFormXObjectForPage(false),
                                QTransform(scale, 0, 0, -scale, 0, box.ury * scale));

    for (const auto& [owned, shown] : planSlices(content.textRuns(), size.height(), sliceHeight)) {
        const double height = shown.bottom - shown.top;
        const QPDFMatrix placement(scale, 0, 0, scale, 0, shown.bottom - box.ury * scale);

        // Through a form, as gradients are anchored to the space of their page or form and would stay behind.
        QPDFObjectHandle page = "<< /Type /Page /Resources << /XObject << >> >> >>"_qpdf;
        page.getKey("/Resources").getKey("/XObject").replaceKey("/Slice", content.slice(owned, shown));
        page.replaceKey("/Contents",
                        QPDFObjectHandle::newStream(&document, placement.unparse() + " cm /Slice Do"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, size.width(), height}));
        page.replaceKey("/Annots", linksIn(tallPage, placement, height));
        document.addPage(document.makeIndirectObject(page), false);
    }
    document.removePage(tallPage.getObjectHandle());
    document.getRoot().removeKey("/Dests");
}

} // namespace

QByteArray slicePdf(const QByteArray& pdf, QSizeF size, double sliceHeight)
{
    return rewritePdf(pdf, [&](QPDF& document) { replaceWithSlices(document, size, sliceHeight); });
}

} // namespace quorvel
