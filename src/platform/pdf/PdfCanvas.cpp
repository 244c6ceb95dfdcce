#include "platform/pdf/PdfCanvas.h"

#include <charconv>
#include <cmath>

namespace quorvel {

namespace {

constexpr int colorSteps = 1000;
constexpr int alphaSteps = 100;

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
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        addNumber(element.x - m_bounds.x());
        addNumber(element.y - m_bounds.y());
        if (element.isMoveTo())
            m_operators += "m\n";
        else if (element.isLineTo())
            m_operators += "l\n";
        else if (index >= 2 && path.elementAt(index - 2).isCurveTo()) // the last of a curve's three points
            m_operators += "c\n";
    }
    m_operators += paintOperator;
}

void PdfCanvas::addNumber(double number, int steps)
{
    m_operators += pdfNumber(number, steps);
    m_operators += ' ';
}

} // namespace quorvel
