#pragma once

#include "platform/pdf/Qpdf.h"

#include <QTransform>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

/// A stretch of a tall page, in points from its top.
struct Band {
    double top = std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    void include(Band other) { *this = {std::min(top, other.top), std::max(bottom, other.bottom)}; }
    bool overlaps(Band other) const { return top < other.bottom && other.top < bottom; }
    bool contains(double depth) const { return depth > top && depth <= bottom; }
};

/// A form XObject, taken apart so that copies can be made that hold the text of one band only.
///
/// It reads what Chromium writes, where a text object is one run of glyphs and sets its own font.
class SliceableForm {
public:
    struct TextRun {
        Band extent;
        double baseline = 0;
    };

    /// `toPage` maps the space in which the form is placed to points from the page's top left.
    SliceableForm(QPDFObjectHandle form, const QTransform& toPage);

    /// Those of the forms within, too.
    std::vector<TextRun> textRuns() const;

    /// A form with the text whose baseline lies in `owned`, and with all else that shows in `shown`.
    QPDFObjectHandle slice(Band owned, Band shown) const;

private:
    class Reader;

    struct Piece {
        enum class Kind { drawing, text, picture, form };

        Kind kind = Kind::drawing;
        std::string code = {};
        Band extent = {};
        double baseline = 0;
        QPDFObjectHandle picture = {};
        std::unique_ptr<SliceableForm> form = {};
    };

    mutable QPDFObjectHandle m_form;
    std::vector<Piece> m_pieces;
};

} // namespace quorvel
