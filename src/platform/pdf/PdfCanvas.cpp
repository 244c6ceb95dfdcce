#include "platform/pdf/PdfCanvas.h"

namespace quorvel {

namespace {

constexpr int lengthDecimals = 2;
constexpr int colorDecimals = 3;

} // namespace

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
    const QByteArray name = mode == BlendMode::multiply ? "/Multiply" : "/Normal";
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
    addNumber(width, lengthDecimals);
    m_operators += "w\n";
    addPath(path, "s\n");
}

void PdfCanvas::addState(const QByteArray& name, const QByteArray& entries)
{
    m_graphicsStates.insert(name, "<<" + entries + ">>");
    m_operators += name + " gs\n";
}

void PdfCanvas::addColor(const QColor& color, const char* colorOperator)
{
    const int percent = qRound(color.alphaF() * 100);
    const QByteArray alpha = QByteArray::number(percent / 100.0);
    addState("/Alpha" + QByteArray::number(percent), "/ca " + alpha + " /CA " + alpha);
    for (const float component : {color.redF(), color.greenF(), color.blueF()})
        addNumber(component, colorDecimals);
    m_operators += colorOperator;
}

void PdfCanvas::addPath(const QPainterPath& path, const char* paintOperator)
{
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        addNumber(element.x - m_bounds.x(), lengthDecimals);
        addNumber(element.y - m_bounds.y(), lengthDecimals);
        if (element.isMoveTo())
            m_operators += "m\n";
        else if (element.isLineTo())
            m_operators += "l\n";
        else if (index >= 2 && path.elementAt(index - 2).isCurveTo()) // the last of a curve's three points
            m_operators += "c\n";
    }
    m_operators += paintOperator;
}

void PdfCanvas::addNumber(double number, int decimals)
{
    m_operators += QByteArray::number(number, 'f', decimals);
    m_operators += ' ';
}

} // namespace quorvel
