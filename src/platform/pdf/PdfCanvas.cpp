#include "platform/pdf/PdfCanvas.h"

#include <charconv>
#include <cmath>

namespace quorvel {

namespace {

constexpr int colorSteps = 1000;
constexpr int alphaSteps = 100;
/// A figure is drawn small and then enlarged, so its lengths, and the factors that enlarge it, are finer.
constexpr int figureSteps = 100000;

void appendNumber(std::string& operators, double number, int steps)
{
    operators += pdfNumber(number, steps);
    operators += ' ';
}

void appendPath(std::string& operators, const QPainterPath& path, QPointF origin, int steps)
{
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        appendNumber(operators, element.x - origin.x(), steps);
        appendNumber(operators, element.y - origin.y(), steps);
        if (element.isMoveTo())
            operators += "m\n";
        else if (element.isLineTo())
            operators += "l\n";
        else if (index >= 2 && path.elementAt(index - 2).isCurveTo()) // the last of a curve's three points
            operators += "c\n";
    }
}

/// Grown by a step on every side, so that rounding cuts nothing off.
std::string boundingBoxOf(const QPainterPath& path, int steps)
{
    const QRectF box = path.boundingRect().adjusted(-1.0 / steps, -1.0 / steps, 1.0 / steps, 1.0 / steps);
    std::string array = "[";
    for (const double edge : {box.left(), box.top(), box.right(), box.bottom()})
        appendNumber(array, edge, steps);
    return array + "]";
}

} // namespace

std::string pdfNumber(double number, int steps)
{
    // PDF has no exponents, and its readers take no more than this.
    constexpr double largest = 1e9;
    const double rounded
        = static_cast<double>(std::llround(qBound(-largest, number, largest) * steps)) / steps;
    char digits[32];
    return {digits,
            std::to_chars(std::begin(digits), std::end(digits), rounded, std::chars_format::fixed).ptr};
}

PdfFigure pdfFigure(const Figure& figure)
{
    PdfFigure form{{}, boundingBoxOf(figure.outline(), figureSteps)};
    appendPath(form.operators, figure.outline(), {}, figureSteps);
    form.operators += "f\n";
    return form;
}

PdfCanvas::PdfCanvas(const QRectF& bounds)
    : m_bounds(bounds)
{
}

void PdfCanvas::save()
{
    m_operators += "q\n";
}

void PdfCanvas::restore()
{
    m_operators += "Q\n";
}

void PdfCanvas::setBlendMode(BlendMode mode)
{
    const std::string name = mode == BlendMode::multiply ? "/Multiply" : "/Normal";
    addState(name, "/BM " + name);
}

void PdfCanvas::clip(const QPainterPath& path)
{
    addPath(path, "W n\n");
}

void PdfCanvas::fill(const QPainterPath& path, const QColor& color)
{
    addColor(color, "rg\n");
    addPath(path, "f\n");
}

void PdfCanvas::stroke(const QPainterPath& path, const QColor& color, double width)
{
    addColor(color, "RG\n");
    addNumber(width);
    m_operators += "w\n";
    addPath(path, "s\n");
}

void PdfCanvas::fillFigure(const Figure& figure, const QTransform& placing, const QColor& color)
{
    const std::string name = "/Fig" + figure.key().toStdString();
    m_figures.try_emplace(name, figure);

    // The figure takes the colour from here.
    addColor(color, "rg\n");
    m_operators += "q\n";
    for (const double factor : {placing.m11(), placing.m12(), placing.m21(), placing.m22()})
        addNumber(factor, figureSteps);
    addNumber(placing.dx() - m_bounds.x());
    addNumber(placing.dy() - m_bounds.y());
    m_operators += "cm\n" + name + " Do\nQ\n";
}

void PdfCanvas::addState(const std::string& name, const std::string& entries)
{
    m_graphicsStates.try_emplace(name, "<<" + entries + ">>");
    m_operators += name + " gs\n";
}

void PdfCanvas::addColor(const QColor& color, const char* colorOperator)
{
    const std::string alpha = pdfNumber(color.alphaF(), alphaSteps);
    addState("/Alpha" + alpha, "/ca " + alpha + " /CA " + alpha);
    for (const float component : {color.redF(), color.greenF(), color.blueF()})
        addNumber(component, colorSteps);
    m_operators += colorOperator;
}

void PdfCanvas::addPath(const QPainterPath& path, const char* paintOperator)
{
    appendPath(m_operators, path, m_bounds.topLeft(), stepsPerPoint);
    m_operators += paintOperator;
}

void PdfCanvas::addNumber(double number, int steps)
{
    appendNumber(m_operators, number, steps);
}

} // namespace quorvel
