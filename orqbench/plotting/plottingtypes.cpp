/*
 * Translates the plotting widget's plain int enums into Qt and Qwt settings, and registers them as
 * meta types. Each mapping is a stateless switch whose default catches values outside the enum, so
 * callers need not check a number first.
 */
#include "plottingtypes.h"

Qt::Alignment toQtAlignment(itemTextAlignment_t align)
{
    switch (align) {
    case alignTop: return Qt::AlignTop;
    case alignRight: return Qt::AlignRight;
    case alignLeft: return Qt::AlignLeft;
    case alignBottomRight: return Qt::AlignRight | Qt::AlignBottom;
    case alignBottomLeft: return Qt::AlignLeft | Qt::AlignBottom;
    case alignTopRight: return Qt::AlignRight | Qt::AlignTop;
    case alignTopLeft: return Qt::AlignLeft | Qt::AlignTop;
    case alignTopCenter: return Qt::AlignCenter | Qt::AlignTop;
    case alignBottomCenter: return Qt::AlignCenter | Qt::AlignBottom;
    case alignCenter: return Qt::AlignCenter;
    // alignBottomDefault arrives here too, along with every unknown value.
    default: return Qt::AlignBottom;
    }
}

Qt::PenStyle toPenStyle(lineStyle_t style)
{
    switch (style) {
    case noLine: return Qt::NoPen;
    case dotLine: return Qt::DotLine;
    case dashLine: return Qt::DashLine;
    case dashDotLine: return Qt::DashDotLine;
    case dashDotDotLine: return Qt::DashDotDotLine;
    // solidLine and sticksLine have no case of their own: both need a solid pen, and a pen style
    // cannot express sticks.
    default: return Qt::SolidLine;
    }
}

QwtSymbol::Style toSymbolStyle(scatterStyle_t style)
{
    switch (style) {
    // Ellipse, circle and disc share one Qwt shape, so the style alone does not tell them apart.
    case ellipseScatter:
    case circleScatter:
    case discScatter: return QwtSymbol::Ellipse;
    case xCrossScatter: return QwtSymbol::XCross;
    case crossScatter: return QwtSymbol::Cross;
    case squareScatter: return QwtSymbol::Rect;
    case diamondScatter: return QwtSymbol::Diamond;
    case starScatter: return QwtSymbol::Star1;
    case triangleScatter: return QwtSymbol::Triangle;
    case triangleInvertedScatter: return QwtSymbol::UTriangle;
    case crossSquareScatter:
    case plusSquareScatter: return QwtSymbol::Hexagon;
    case crossCircleScatter:
    case plusCircleScatter: return QwtSymbol::Star2;
    case peaceScatter: return QwtSymbol::HLine;
    // Covers noScatter and all numbers outside 1 to 15.
    default: return QwtSymbol::NoSymbol;
    }
}

QwtPlotMarker::LineStyle toMarkerLineStyle(itemTextPositionStyle_t style)
{
    switch (style) {
    case positionHLine: return QwtPlotMarker::HLine;
    case positionVLine: return QwtPlotMarker::VLine;
    case positionCross: return QwtPlotMarker::Cross;
    default: return QwtPlotMarker::NoLine;
    }
}

void registerPlottingMetaTypes()
{
    // A function-local static is initialised once, even with several threads calling, so repeated
    // calls register nothing again.
    static const bool registered = [] {
        qRegisterMetaType<lineStyle_t>("lineStyle_t");
        qRegisterMetaType<scatterStyle_t>("scatterStyle_t");
        qRegisterMetaType<itemTextAlignment_t>("itemTextAlignment_t");
        qRegisterMetaType<itemTextPositionStyle_t>("itemTextPositionStyle_t");
        // Queued connections and invokeMethod look types up by name, so the string must match the
        // spelling in the slot signatures.
        qRegisterMetaType<QVector<double>>("QVector<double>");
        qRegisterMetaType<QList<QwtLegendData>>("QList<QwtLegendData>");
        return true;
    }();
    Q_UNUSED(registered);
}
