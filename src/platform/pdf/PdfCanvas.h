#pragma once

#include "platform/Canvas.h"

#include <map>
#include <string>

namespace quorvel {

/// How finely lengths are written.
inline constexpr int stepsPerPoint = 100;

/// A number in PDF's syntax, rounded to one of `steps` steps per unit, a power of ten.
std::string pdfNumber(double number, int steps = stepsPerPoint);

/// A figure as a form of its own.
struct PdfFigure {
    std::string operators;   ///< in the figure's own coordinates
    std::string boundingBox; ///< a PDF array
};

PdfFigure pdfFigure(const Figure& figure);

/// Records drawing as the operators of a PDF content stream.
class PdfCanvas final : public Canvas {
public:
    /// Only what lies within `bounds` will show.
    explicit PdfCanvas(const QRectF& bounds);

    void save() override;
    void restore() override;
    void setBlendMode(BlendMode mode) override;
    void clip(const QPainterPath& path) override;
    void fill(const QPainterPath& path, const QColor& color) override;
    void stroke(const QPainterPath& path, const QColor& color, double width) override;
    void fillFigure(const Figure& figure, const QTransform& placing, const QColor& color) override;

    QRectF bounds() const { return m_bounds; }
    /// Measured from the corner of the bounds, so that the same drawing gives the same bytes wherever it is.
    const std::string& operators() const { return m_operators; }
    /// The graphics states that the operators name: the source of each one's dictionary, by its name.
    const std::map<std::string, std::string>& graphicsStates() const { return m_graphicsStates; }
    /// The figures that the operators name, by their names. A name stands for the figure's shape, so that
    /// one figure is named alike in every drawing.
    const std::map<std::string, Figure>& figures() const { return m_figures; }

private:
    void addState(const std::string& name, const std::string& entries);
    void addColor(const QColor& color, const char* colorOperator);
    void addPath(const QPainterPath& path, const char* paintOperator);
    void addNumber(double number, int steps = stepsPerPoint);

    QRectF m_bounds;
    std::string m_operators;
    std::map<std::string, std::string> m_graphicsStates;
    std::map<std::string, Figure> m_figures;
};

} // namespace quorvel
