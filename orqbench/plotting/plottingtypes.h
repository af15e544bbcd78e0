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

// The axes a zoom, pan or label slot acts on; 4 (and, where a slot says so,
// any other value) means both.
enum axisType_t : int {
    xAxisType = 0,
    yAxisType = 1,
    bothAxesType = 4
};

// 2 fixes an axis to the given range; every other value scales it automatically.
enum axisProperty_t : int {
    autoScaleAxis = 1,
    fixedAxis = 2
};

// 1 shows a graph's line in its legend icon, every other value its symbol.
enum legendStyle_t : int {
    legendSymbol = 0,
    legendLine = 1
};

// A colour map of ColorMap, 0 to 5; any other value the plain linear default.
enum predefinedColorMap_t : int {
    colorMapJet = 0,
    colorMapRainbow = 1,
    colorMapGrayInverted = 2,
    colorMapBlue = 3,
    colorMapGreen = 4,
    colorMapThermal = 5
};

// Accepted by addSpectrogram; spectrograms always resample bilinearly.
enum resamplingMode_t : int {
    resampleBilinear = 0
};

// The bounds of both scales as of the last replot.
struct plotAxes_t {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
};

// A matrix row by row, row 0 at yMin; numColumns values per row.
struct spectroData_t {
    QVector<double> values;
    int numColumns = 0;
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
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
