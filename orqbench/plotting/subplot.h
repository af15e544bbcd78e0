// The record of one subplot of the plotting widget. Lists that hold one
// entry per graph (curves, symbols, buffers, limits, graph item texts and
// graphNames) are parallel: entry i belongs to graph i.
#ifndef ORQ_SUBPLOT_H
#define ORQ_SUBPLOT_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <qwt_text.h>

class MyZoomer;
class QwtMatrixRasterData;
class QwtPlotCurve;
class QwtPlotGrid;
class QwtPlotHistogram;
class QwtPlotLegendItem;
class QwtPlotMagnifier;
class QwtPlotMarker;
class QwtPlotPanner;
class QwtPlotPicker;
class QwtPlotShapeItem;
class QwtPlotSpectrogram;
class QwtPlotTextLabel;
class QwtSymbol;

struct subPlot_t {
    QList<QwtPlotCurve *> curves;
    QList<QwtSymbol *> symbols;  // owned by the curves
    QList<QwtPlotHistogram *> histograms;
    QList<QVector<double>> xData;
    QList<QVector<double>> yData;
    QList<uint> maxDataBufferSize;
    QList<QwtPlotMarker *> graphItemTexts;
    QList<QwtPlotMarker *> itemTexts;
    QList<QString> itemTextNames;
    QList<QwtText> itemTextLabels;
    QList<QwtPlotTextLabel *> textLabels;
    QList<QString> textLabelNames;
    QList<QwtText> textLabelTexts;
    QList<QwtPlotShapeItem *> shapeItems;
    QwtPlotLegendItem *legendItem = nullptr;
    QwtPlotGrid *grid = nullptr;
    QwtPlotPicker *picker = nullptr;
    MyZoomer *zoomer = nullptr;
    QwtPlotMagnifier *magnifier = nullptr;
    QwtPlotPanner *panner = nullptr;
    QwtPlotSpectrogram *spectrogram = nullptr;
    QwtMatrixRasterData *rasterData = nullptr;
    QStringList graphNames;
    QStringList shapeItemNames;
    QStringList histogramNames;
    bool xAxisSelected = false;
    bool yAxisSelected = false;
    bool wheelZoomEnabled = true;
    bool graphPointByClick = false;
    bool measurementMode = false;
    quint8 measurementClicks = 0;
    double firstPointX = 0.0;
    double firstPointY = 0.0;
    double secondPointX = 0.0;
    double secondPointY = 0.0;
};

#endif
