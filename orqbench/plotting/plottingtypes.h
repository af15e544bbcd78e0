// The small parameter types of the plotting widget's slots. They travel as
// plain int values (a fixed int base, so every int is a valid value and an
// unknown one takes the default of its mapping); the mappings below turn
// them into Qt and Qwt settings.
#ifndef ORQ_PLOTTINGTYPES_H
#define ORQ_PLOTTINGTYPES_H

#include <QList>
#include <QMetaType>
#include <QVector>

#include <qwt_legend_data.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

// Line of a graph. 6 to 9 and everything above 10 draw solid.
enum lineStyle_t : int {
    noLine = 0,
    solidLine = 1,
    dotLine = 2,
    dashLine = 3,
    dashDotLine = 4,
    dashDotDotLine = 5,
    sticksLine = 10
};

// Symbol of a graph; 0 and every value outside 1..15 draw none.
enum scatterStyle_t : int {
    noScatter = 0,
    ellipseScatter = 1,
    xCrossScatter = 2,
    crossScatter = 3,
    circleScatter = 4,
    discScatter = 5,
    squareScatter = 6,
    diamondScatter = 7,
    starScatter = 8,
    triangleScatter = 9,
    triangleInvertedScatter = 10,
    crossSquareScatter = 11,
    plusSquareScatter = 12,
    crossCircleScatter = 13,
    plusCircleScatter = 14,
    peaceScatter = 15
};

// Where a text sits against its anchor; values outside 1..10 mean bottom.
enum itemTextAlignment_t : int {
    alignBottomDefault = 0,
    alignTop = 1,
    alignRight = 2,
    alignLeft = 3,
    alignBottomRight = 4,
    alignBottomLeft = 5,
    alignTopRight = 6,
    alignTopLeft = 7,
    alignTopCenter = 8,
    alignBottomCenter = 9,
    alignCenter = 10
};

// Line style of the marker that carries a text; the line itself is never
// drawn, the style only decides how the text is placed.
enum itemTextPositionStyle_t : int {
    positionHLine = 0,
    positionVLine = 1,
    positionCross = 2,
    positionNoLine = 3
};

Qt::Alignment toQtAlignment(itemTextAlignment_t align);
Qt::PenStyle toPenStyle(lineStyle_t style);
QwtSymbol::Style toSymbolStyle(scatterStyle_t style);
QwtPlotMarker::LineStyle toMarkerLineStyle(itemTextPositionStyle_t style);

// Registers the types above (and the containers the slots pass) once per process.
void registerPlottingMetaTypes();

Q_DECLARE_METATYPE(lineStyle_t)
Q_DECLARE_METATYPE(scatterStyle_t)
Q_DECLARE_METATYPE(itemTextAlignment_t)
Q_DECLARE_METATYPE(itemTextPositionStyle_t)
Q_DECLARE_METATYPE(QList<QwtLegendData>)

#endif
