// A grid of Qwt subplots driven entirely through slots. Every slot takes the
// 1-based row and column of its subplot first and answers -1 for a subplot
// outside the grid, a name it does not hold or an argument it cannot use,
// before it changes anything. Graphs and annotations are found by name (the
// first equal one) or by 0-based number. Nothing redraws until replot().
// Signals count row and column from 0.
#ifndef ORQ_PLOTTINGWIDGET_H
#define ORQ_PLOTTINGWIDGET_H

#include "plottingtypes.h"
#include "subplot.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QGradient>
#include <QImage>
#include <QMutex>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QMouseEvent;
class QwtPlot;
class QwtScaleWidget;

class plottingWidget : public QWidget
{
    Q_OBJECT

public:
    plottingWidget(int rows, int cols);
    ~plottingWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Index into subPlots and plots, or -1 outside the grid.
    int calcIndex(int row, int col) const;

    // The record is open to the program's own code and tests; callers
    // outside go through the slots, which take the mutex.
    QGridLayout *layout = nullptr;
    int rows = 0;
    int cols = 0;
    QVector<subPlot_t> subPlots;
    QMutex mutex;  // not recursive: a slot that holds it never calls another
    QVector<QwtPlot *> plots;

signals:
    void signalMouseMove(double x, double y);
    void signalSendXyCoordinates(int row, int col, double x, double y);
    void signalSendXyPointsFromGraph(int row, int col, QVector<double> x, QVector<double> y,
                                     QVector<double> distance, QStringList graphName, double originPointX,
                                     double originPointY);

public slots:
    // Graphs and their data buffers.
    int addGraph(int row, int col, const QString &graphName = QString(), const QColor &color = QColor("black"),
                 lineStyle_t lStyle = solidLine, double lineSize = 1.0, scatterStyle_t sStyle = noScatter,
                 double scatterSize = 6.0, itemTextAlignment_t itemTextAlign = alignBottomLeft,
                 itemTextPositionStyle_t itemTextPos = positionNoLine, const QColor &itemTextColor = Qt::black,
                 uchar itemTextSize = 8, bool legendEntry = false);
    void slotAddGraph(int row, int col, const QString &graphName, const QColor &color);
    void slotAddGraph(int row, int col, const QString &graphName, const QColor &color, lineStyle_t lStyle,
                      double lineSize);
    void slotAddGraph(int row, int col, const QString &graphName, const QColor &color, lineStyle_t lStyle,
                      double size, scatterStyle_t sStyle, double scatterSize);
    void slotAddGraph(int row, int col, const QString &graphName, const QColor &color, lineStyle_t lStyle,
                      double lineSize, scatterStyle_t sStyle, double scatterSize,
                      itemTextAlignment_t itemTextAlign, itemTextPositionStyle_t itemTextPos,
                      const QColor &itemTextColor, uchar itemTextSize, bool legendEntry);
    int deleteGraph(int row, int col, const QString &graphName);
    int deleteGraph(int row, int col, int graphIndex);
    int getNumberOfGraphs(int row, int col, int *nrOfGraphs);

    int addData(int row, int col, int graphIndex, double xValue, double yValue, bool clearDataFirst = true);
    int addData(int row, int col, const QString &graphName, double xValue, double yValue,
                bool clearDataFirst = true);
    // Also moves the graph's item text to the point and shows speedText there.
    int addData(int row, int col, const QString &graphName, double xValue, double yValue,
                const QString &speedText, bool clearDataFirst);
    // Replaces both buffers; x and y must have the same length.
    int addData(int row, int col, const QString &graphName, const QVector<double> &xValues,
                const QVector<double> &yValues, bool clearDataFirst = true);
    int addData(int row, int col, const QString &graphName, const QDateTime &xValue, double yValues,
                bool clearDataFirst = true);
    int removeDataBefore(int row, int col, double key);
    int clearData(int row, int col, int graphNumber);
    int clearData(int row, int col, const QString &graphName);
    int clearAllData(int row, int col);
    int setMaxDataBufferSize(int row, int col, const QString &graphName, uint dataBufferSize);
    int getGraphData(int row, int col, const QString &graphName, QVector<double> *x, QVector<double> *y);

    int getGraphColor(int row, int col, const QString &graphName, QColor *color);
    int changeGraphColor(int row, int col, const QString &graphName, const QColor &color);
    int changeGraphLineStyle(int row, int col, const QString &graphName, lineStyle_t style, double size);
    int changeGraphLineSize(int row, int col, const QString &graphName, double size);
    int setGraphVisible(int row, int col, const QString &graphName, bool visible = true);
    int setGraphItemText(int row, int col, const QString &graphName, double xPos = 0.0, double yPos = 0.0,
                         const QString &text = QString(), bool visible = false);
    int setGraphItemTextVisible(int row, int col, const QString &graphName, bool visible = false);
    int replot(int row, int col);

    // Mouse, zoom, pan and view.
    int changePlotZoomingByWheel(int row, int col, axisType_t type, bool active);
    int changePlotMoving(int row, int col, axisType_t type, bool active);
    int changeZoomingByMouse(int row, int col, bool active);
    int setZoomingOnRightMouseEnable(int row, int col, bool enable);
    int setDefaultZoomingRange(int row, int col);
    int setDefaultZoomingRange(int row, int col, float xMin, float xMax, float yMin, float yMax);
    int setXyCoordinatesByMouseClickEnable(int row, int col, bool enable);
    int setXyGraphPointByMouseClickEnable(int row, int col, bool enable);
    int setTitle(int row, int column, bool visible = false, const QString &titleString = QString(),
                 int textSize = 12);
    int getTitleOfSubplot(int row, int col, QString *title);
    // true shows the plot, false hides it.
    int setPlotVisible(int row, int col, bool hide = true);
    int setBoxLayout(int row, int col, int lineWidth);
    void setBorderMargin(int left, int top, int right, int bottom);
    // 300 x 300 mm at 85 dpi, the format from the suffix (pdf, svg or an
    // image format); -1 when nothing was written, and the file stays as it was.
    int savePlotAsImage(int row, int col, const QString &fileName);

    // Shape items: polygons in plot coordinates.
    int addShapeItem(int row, int col, const QString &name, const QPen &pen, const QBrush &brush,
                     bool visible = true);
    int setShapeItem(int row, int col, const QString &name, const QVector<double> &x, const QVector<double> &y,
                     bool visible = true);
    int setShapeItemValues(int row, int col, const QString &name, const QVector<double> &x,
                           const QVector<double> &y);
    int setShapeItemVisible(int row, int col, const QString &name, bool visible = true);
    int setShapeItemColor(int row, int col, const QString &name, const QPen &pen, const QBrush &brush);
    int setShapeItemColor(int row, int col, const QString &name, const QPen &pen, const QBrush &brush,
                          bool visible);
    int deleteShapeItem(int row, int col, const QString &name);

    // Extra item texts: texts pinned to a point in plot coordinates.
    int addExtraItemText(int row, int col, const QString &name, itemTextAlignment_t itemTextAlign = alignBottomLeft,
                         itemTextPositionStyle_t pos = positionNoLine, const QColor &itemTextColor = Qt::black,
                         uchar size = 8, bool visible = false, const QString &text = QString(), double xPos = 0.0,
                         double yPos = 0.0);
    int setExtraItemTextVisible(int row, int col, const QString &name, bool visible = true);
    int setExtraItemText(int row, int col, const QString &name, double xPos = 0.0, double yPos = 0.0,
                         const QString &text = QString(), bool visible = true);
    int setExtraItemText(int row, int col, const QString &name, const QString &text);
    int setExtraItemTextPosition(int row, int col, const QString &name, double xPos = 0.0, double yPos = 0.0);
    int setExtraItemTextBackground(int row, int col, const QString &name, const QColor &color);
    int setExtraItemTextColor(int row, int col, const QString &name, const QColor &color);
    int deleteExtraItemText(int row, int col, const QString &name);
    int deleteExtraItemTextAll(int row, int col);
    int getExtraItemTextHandles(int row, int col, QList<QString> *pExtraItemTextHandles);

    // Extra text labels: texts at an edge or corner of the canvas, whatever the scales.
    int addExtraTextLabel(int row, int col, const QString &name, itemTextAlignment_t itemTextAlign = alignBottomLeft,
                          const QColor &itemTextColor = Qt::black, uchar size = 8, bool visible = false,
                          const QString &text = QString());
    int setExtraTextLabelVisible(int row, int col, const QString &name, bool visible = true);
    int setExtraTextLabelColor(int row, int col, const QString &name, const QColor &itemColor);
    int setExtraTextLabelSize(int row, int col, const QString &name, int size);
    int setExtraTextLabel(int row, int col, const QString &name, const QString &text = QString(),
                          bool visible = true);
    int setExtraTextLabelBackground(int row, int col, const QString &name, const QColor &color);
    int setExtraTextLabelBackground(int row, int col, const QString &name, const QBrush &brush);

    // Scatter graphs and symbols, histograms and spectrograms.
    // -1 when the graph could not be added, 0 when it was.
    int addScatter(int row, int col, const QString &graphName, const QColor &colorPen, const QColor &colorBrush,
                   scatterStyle_t style = discScatter, double size = 12.0, bool fullBrush = true,
                   bool legendEntry = false);
    int setScatterFullBrush(int row, int col, const QString &graphName, const QColor &color);
    int changeScatterSize(int row, int col, const QString &name, int size);
    int changeScatterStyle(int row, int col, const QString &name, scatterStyle_t scatter);
    int setScatterStyle(int row, int col, const QString &graphName, const QPainterPath &path,
                        const QPointF &pinPoint);
    int setScatterStylePixmap(int row, int col, const QString &graphName, const QPixmap &pixmap);
    int addHistogram(int row, int col, const QString &graphName = QString(), const QColor &color = QColor("black"),
                     bool legendEntry = true);
    int addDataHist(int row, int col, const QString &graphName, const QVector<double> &minLimits,
                    const QVector<double> &maxLimits, const QVector<double> &yValue);
    int addSpectrogram(int row, int col, const QString &name = QString(), predefinedColorMap_t cMap = colorMapJet,
                       resamplingMode_t myMode = resampleBilinear);
    // Feeds the subplot's spectrogram (name is not used); -1 without one, or
    // for a matrix Qwt would read out of range (no full row, no columns).
    int setSpectrogram(int row, int col, const QString &name, const spectroData_t &spectroData);

    // Axes, axis labels, grid, legend and background.
    int setXLabel(int row, int col, bool visible = false, const QString &xLabelString = QString());
    int setYLabel(int row, int col, bool visible = false, const QString &yLabelString = QString());
    int setXTickLabelSize(int row, int col, int size, bool setAxisLabelSizeToo = true);
    int setYTickLabelSize(int row, int col, int size, bool setAxisLabelSizeToo = true);
    int setAxisLabelSize(int row, int col, axisType_t axis, int size);
    int setXYAxisScale(int row, int col, axisProperty_t xProperty = autoScaleAxis,
                       axisProperty_t yProperty = autoScaleAxis, float xMin = 0, float xMax = 0, float yMin = 0,
                       float yMax = 0);
    int setXAxisScale(int row, int col, axisProperty_t property = autoScaleAxis, float xMin = 0, float xMax = 0);
    int setYAxisScale(int row, int col, axisProperty_t property = autoScaleAxis, float yMin = 0, float yMax = 0);
    int setAxisVisible(int row, int col, bool visible = false);
    int setXaxisVisible(int row, int col, bool visible = false);
    int setYaxisVisible(int row, int col, bool visible = false);
    int setXAxisSelectable(int row, int col, bool selectable);
    int setYAxisSelectable(int row, int col, bool selectable);
    int setXYAxisSelectable(int row, int col, bool selectable);
    // Local clock time on the x axis; the format is not used.
    int setXAxisTimebase(int row, int col, const QString &timebaseFormat = "hh:mm:ss");
    int setXAxisTimeBaseScale(int row, int col, const QDateTime &time, double rangeInSeconds);
    int setXAxisTimeBaseScale(int row, int col, double xmin, double xmax);
    int getAxes(int row, int col, plotAxes_t *axesRange);
    int setGridAxis(int row, int col, bool visible = false);
    int setGridXaxis(int row, int col, bool visible = false);
    int setGridYaxis(int row, int col, bool visible = false);
    int setLegendVisible(int row, int col, bool visible = true);
    int setLegendAlignment(int row, int col, Qt::Alignment align);
    int setLegendFont(int row, int col, const QFont &font);
    int setLegendBackgroundColor(int row, int col, const QColor &color);
    int setLegendSymbol(int row, int col, const QString &graphName, legendStyle_t legend = legendSymbol);
    int setLegendEntryVisible(int row, int col, const QString &graphName, bool visible = true);
    int setBackgroundColor(int row, int col, const QColor &color);
    int setBackgroundColorGradient(int row, int col, const QGradient &color);
    int setBackgroundImage(int row, int col, QImage *image);
    int setBackroundTransparent(int row, int col);

    // Part of the interface, without effect: they answer 1 whatever they get.
    int setAxis2Visible(int row, int col, bool visible = false);
    int setXaxis2Visible(int row, int col, bool visible = false);
    int setYaxis2Visible(int row, int col, bool visible = false);
    int setTickLabelsXaxis(int row, int col, bool Visible = true);
    int setTickLabelsYaxis(int row, int col, bool Visible = true);
    int setTickStepXaxis(int row, int col, double step);
    int setTickStepYaxis(int row, int col, double step);
    int setTickStepXaxis2(int row, int col, double step);
    int setTickStepYaxis2(int row, int col, double step);
    int setAutoTickStepXaxis(int row, int col, bool autoTick = true);
    int setAutoTickStepYaxis(int row, int col, bool autoTick = true);
    int setAxisNumberPrecision(int row, int col, int precision);
    int setXAxisNumberFormat(int row, int col, int precision);
    int setYAxisNumberFormat(int row, int col, int precision);

private slots:
    void getSelectedPoint(const QPolygon &);
    void onSelected(const QPointF &);

private:
    // Mouse handling behind eventFilter; each takes the lock only around
    // the record and never while it calls a slot or emits.
    int subplotOfChild(QObject *watched) const;
    bool axisPressed(int k, QwtScaleWidget *scale);
    void canvasPressed(int k, const QMouseEvent *press);
    void toggleMeasurementMode(int k);
    void measurementClick(int k, double x, double y);
    QPointF plotCoordinates(int k, const QPointF &pos) const;

    void installScaleFilters(QwtPlot *plot);

    template <class F>
    int withSubplot(int row, int col, F &&body);
    template <class F>
    int withSubplotUnlocked(int row, int col, F &&body);
    template <class Names, class F>
    int withNamed(int row, int col, Names subPlot_t::*names, const QString &name, F &&body);
    template <class F>
    int withGraph(int row, int col, const QString &graphName, F &&body);
    template <class F>
    int withGraphNumber(int row, int col, int graphIndex, F &&body);

    static void appendPoint(subPlot_t &sub, int graph, double x, double y, bool clearDataFirst);
    static void setAxisScaleOf(QwtPlot *plot, int axis, axisProperty_t property, double min, double max);
    static void setTickLabelSize(QwtPlot *plot, int axis, int size, bool titleToo);
    void setScaleSelectable(QwtPlot *plot, int axis, bool selectable);

    static void removeGraphAt(subPlot_t &sub, int graph);
    static void clearBuffers(subPlot_t &sub, int graph);
};

#endif
