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

#include <QColor>
#include <QDateTime>
#include <QMutex>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QwtPlot;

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

private:
    void installScaleFilters(QwtPlot *plot);

    template <class F>
    int withSubplot(int row, int col, F &&body);
    template <class F>
    int withGraph(int row, int col, const QString &graphName, F &&body);
    template <class F>
    int withGraphNumber(int row, int col, int graphIndex, F &&body);

    static void appendPoint(subPlot_t &sub, int graph, double x, double y, bool clearDataFirst);
    static void removeGraphAt(subPlot_t &sub, int graph);
    static void clearBuffers(subPlot_t &sub, int graph);
};

#endif
