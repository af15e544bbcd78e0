// Graphs: named curves with their x and y buffers. The buffers are the
// truth; the curves show them as of the last replot.
#include "plottingwidget_p.h"

#include <qwt_date.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

namespace {

// A graph starts with this limit until setMaxDataBufferSize changes it. A buffer of 20001 points
// loses 10000 at the next single append and then holds 10002.
const uint defaultBufferLimit = 20000;

// Makes the one text marker that belongs to a graph. It stays hidden until the addData form with a
// text or setGraphItemText gives it a place. The caller attaches it, and removeGraphAt deletes it.
QwtPlotMarker *newGraphItemText(itemTextAlignment_t align, itemTextPositionStyle_t position,
                                const QColor &color, uchar size)
{
    auto *marker = new QwtPlotMarker;
    marker->hide();
    marker->setValue(0.0, 0.0);
    marker->setLineStyle(toMarkerLineStyle(position));
    // Without a pen no marker line is painted, whatever style was set above; the style still
    // steers where Qwt puts the label.
    marker->setLinePen(QColor("black"), 0, Qt::NoPen);
    marker->setLabelAlignment(toQtAlignment(align));
    // The title keeps the text style; setGraphItemText draws the label from it.
    QwtText style;
    style.setColor(color);
    style.setFont(QFont("Helvetica", size));
    marker->setTitle(style);
    return marker;
}

} // namespace

// A graph is one index shared by seven parallel lists in the subplot. The attached curve and
// marker belong to the plot, and the lists hold plain pointers to them. Names are unique within a
// subplot, since the methods that take a name find the graph by it.
int plottingWidget::addGraph(int row, int col, const QString &graphName, const QColor &color, lineStyle_t lStyle,
                             double lineSize, scatterStyle_t sStyle, double scatterSize,
                             itemTextAlignment_t itemTextAlign, itemTextPositionStyle_t itemTextPos,
                             const QColor &itemTextColor, uchar itemTextSize, bool legendEntry)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        // Refused before anything is allocated, so there is nothing to release.
        if (sub.graphNames.contains(graphName))
            return -1;
        QwtPlot *plot = plots[k];
        auto *curve = new QwtPlotCurve(graphName);
        curve->attach(plot);
        curve->setPen(color, lineSize, toPenStyle(lStyle));
        if (lStyle == sticksLine)
            curve->setStyle(QwtPlotCurve::Sticks);
        // Cut to whole pixels: 8.7 becomes 8. The brush of the symbol is fully transparent, so the
        // graph shows outlines until setScatterFullBrush fills them.
        const int side = int(scatterSize);
        auto *symbol = new QwtSymbol(toSymbolStyle(sStyle), QBrush(QColor(0, 0, 0, 0)), QPen(color),
                                     QSize(side, side));
        // The curve now owns the symbol and deletes it with itself. The pointer in sub.symbols
        // serves for later changes in place and must not be deleted.
        curve->setSymbol(symbol);
        // With the filter off, points that fall on the same pixel are still handed to the painter.
        curve->setPaintAttribute(QwtPlotCurve::FilterPoints, false);
        curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
        // 0 lets Qwt choose the number of render threads from the cores at hand.
        curve->setRenderThreadCount(0);
        curve->setItemAttribute(QwtPlotItem::Legend, legendEntry);

        QwtPlotMarker *marker = newGraphItemText(itemTextAlign, itemTextPos, itemTextColor, itemTextSize);
        marker->attach(plot);

        // The seven appends belong together. Leaving one out would shift the lists against each
        // other, and every graph added later would get another graph's data or marker.
        sub.curves.append(curve);
        sub.symbols.append(symbol);
        sub.graphNames.append(graphName);
        sub.xData.append(QVector<double>());
        sub.yData.append(QVector<double>());
        sub.maxDataBufferSize.append(defaultBufferLimit);
        sub.graphItemTexts.append(marker);

        // Has to follow the appends, since last() must mean the buffers of this graph.
        curve->setSamples(sub.xData.last(), sub.yData.last());
        curve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
        curve->setLegendIconSize(QSize(6, 6));
        return 0;
    });
}

// No lock of its own: addGraph takes it.
void plottingWidget::slotAddGraph(int row, int col, const QString &graphName, const QColor &color)
{
    // The result is dropped, here and in the other overloads, so a sender does not learn that a
    // name in use was refused.
    addGraph(row, col, graphName, color);
}

void plottingWidget::slotAddGraph(int row, int col, const QString &graphName, const QColor &color,
                                  lineStyle_t lStyle, double lineSize)
{
    addGraph(row, col, graphName, color, lStyle, lineSize);
}

void plottingWidget::slotAddGraph(int row, int col, const QString &graphName, const QColor &color,
                                  lineStyle_t lStyle, double size, scatterStyle_t sStyle, double scatterSize)
{
    addGraph(row, col, graphName, color, lStyle, size, sStyle, scatterSize);
}

void plottingWidget::slotAddGraph(int row, int col, const QString &graphName, const QColor &color,
                                  lineStyle_t lStyle, double lineSize, scatterStyle_t sStyle,
                                  double scatterSize, itemTextAlignment_t itemTextAlign,
                                  itemTextPositionStyle_t itemTextPos, const QColor &itemTextColor,
                                  uchar itemTextSize, bool legendEntry)
{
    addGraph(row, col, graphName, color, lStyle, lineSize, sStyle, scatterSize, itemTextAlign, itemTextPos,
             itemTextColor, itemTextSize, legendEntry);
}

// Undoes addGraph for one index. It fits the callback form of withGraph and withGraphNumber, which
// look up the index, so both deleteGraph overloads pass it on directly.
void plottingWidget::removeGraphAt(subPlot_t &sub, int graph)
{
    // The destructor of a plot item detaches it, so the marker needs no detach of its own.
    delete sub.graphItemTexts.at(graph);
    QwtPlotCurve *curve = sub.curves.at(graph);
    curve->detach();
    delete curve;  // and its symbol
    // Later graphs move down by one: after index 1 is removed, the former graph 2 answers to 1. An
    // index a caller has kept may then mean another graph, while names stay good.
    sub.graphItemTexts.removeAt(graph);
    sub.curves.removeAt(graph);
    sub.graphNames.removeAt(graph);
    sub.symbols.removeAt(graph);
    sub.xData.removeAt(graph);
    sub.yData.removeAt(graph);
    sub.maxDataBufferSize.removeAt(graph);
}

int plottingWidget::deleteGraph(int row, int col, const QString &graphName)
{
    return withGraph(row, col, graphName, removeGraphAt);
}

int plottingWidget::deleteGraph(int row, int col, int graphIndex)
{
    return withGraphNumber(row, col, graphIndex, removeGraphAt);
}

int plottingWidget::getNumberOfGraphs(int row, int col, int *nrOfGraphs)
{
    if (!nrOfGraphs)
        return -1;
    return withSubplot(row, col, [&](subPlot_t &sub, int) { *nrOfGraphs = sub.graphNames.size(); });
}

// Trims half the limit at once when the buffer has outgrown it, so the
// front removal happens once every limit / 2 appends, not on every one.
void plottingWidget::appendPoint(subPlot_t &sub, int graph, double x, double y, bool clearDataFirst)
{
    // References into the lists, so the changes below reach the stored buffers and not copies.
    QVector<double> &xs = sub.xData[graph];
    QVector<double> &ys = sub.yData[graph];
    if (clearDataFirst) {
        xs.clear();
        ys.clear();
    } else {
        const uint limit = sub.maxDataBufferSize.at(graph);
        // Tested before the append, so a buffer can reach limit + 1 points. With a limit of 4 it
        // grows to 5; the next call drops 2 and appends 1, which leaves 4.
        if (uint(xs.size()) > limit) {
            const int drop = int(limit * 0.5);
            // The same count has to go from both, or x and y values would no longer pair up.
            xs.remove(0, drop);
            ys.remove(0, drop);
        }
    }
    xs.append(x);
    ys.append(y);
}

// Fills the buffers and draws nothing: the point shows after the next replot, so many can be added
// for the price of one drawing.
int plottingWidget::addData(int row, int col, int graphIndex, double xValue, double yValue, bool clearDataFirst)
{
    return withGraphNumber(row, col, graphIndex, [&](subPlot_t &sub, int g) {
        appendPoint(sub, g, xValue, yValue, clearDataFirst);
    });
}

int plottingWidget::addData(int row, int col, const QString &graphName, double xValue, double yValue,
                            bool clearDataFirst)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        appendPoint(sub, g, xValue, yValue, clearDataFirst);
    });
}

// A graph has a single text marker, so the text moves along to the newest point and replaces the
// one before.
int plottingWidget::addData(int row, int col, const QString &graphName, double xValue, double yValue,
                            const QString &speedText, bool clearDataFirst)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        appendPoint(sub, g, xValue, yValue, clearDataFirst);
        QwtPlotMarker *marker = sub.graphItemTexts.at(g);
        marker->setValue(xValue, yValue);
        marker->setLabel(QwtText(speedText));
        marker->show();
    });
}

int plottingWidget::addData(int row, int col, const QString &graphName, const QVector<double> &xValues,
                            const QVector<double> &yValues, bool clearDataFirst)
{
    // Buffers of different lengths would be out of step for every later trim.
    if (xValues.size() != yValues.size())
        return -1;
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        // The vectors replace the old buffers as a whole. The limit is not applied here: an
        // oversized vector is trimmed by later single appends, half a limit at a time.
        sub.xData[g] = xValues;
        sub.yData[g] = yValues;
    });
}

// Stores milliseconds since the epoch, the unit that setXAxisTimebase and setXAxisTimeBaseScale
// work in.
int plottingWidget::addData(int row, int col, const QString &graphName, const QDateTime &xValue, double yValues,
                            bool clearDataFirst)
{
    return addData(row, col, graphName, QwtDate::toDouble(xValue), yValues, clearDataFirst);
}

int plottingWidget::removeDataBefore(int, int, double)
{
    return 1;
}

// Empties both buffers together and leaves the graph, its limit and its text marker alone. The
// curve keeps showing the old samples until the next replot.
void plottingWidget::clearBuffers(subPlot_t &sub, int graph)
{
    sub.xData[graph].clear();
    sub.yData[graph].clear();
}

int plottingWidget::clearData(int row, int col, int graphNumber)
{
    // A number past the last graph changes nothing and still counts as done.
    return withSubplot(row, col, [&](subPlot_t &sub, int) {
        if (graphNumber >= 0 && graphNumber < sub.xData.size())
            clearBuffers(sub, graphNumber);
    });
}

int plottingWidget::clearData(int row, int col, const QString &graphName)
{
    return withGraph(row, col, graphName, clearBuffers);
}

int plottingWidget::clearAllData(int row, int col)
{
    return withSubplot(row, col, [](subPlot_t &sub, int) {
        for (int g = 0; g < sub.xData.size(); ++g)
            clearBuffers(sub, g);
    });
}

// Trims nothing by itself. With 1000 points and a new limit of 100, each single append drops 50
// and adds 1 until no more than 100 points are left before an append.
int plottingWidget::setMaxDataBufferSize(int row, int col, const QString &graphName, uint dataBufferSize)
{
    return withGraph(row, col, graphName,
                     [&](subPlot_t &sub, int g) { sub.maxDataBufferSize[g] = dataBufferSize; });
}

int plottingWidget::getGraphData(int row, int col, const QString &graphName, QVector<double> *x,
                                 QVector<double> *y)
{
    // Tested before either target is written, so a call with one null pointer leaves the other
    // vector unchanged.
    if (!x || !y)
        return -1;
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        *x = sub.xData.at(g);
        *y = sub.yData.at(g);
    });
}

int plottingWidget::getGraphColor(int row, int col, const QString &graphName, QColor *color)
{
    if (!color)
        return -1;
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) { *color = sub.curves.at(g)->pen().color(); });
}

int plottingWidget::changeGraphColor(int row, int col, const QString &graphName, const QColor &color)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        // The symbol has a pen of its own, so recolouring the curve alone would leave the outlines
        // in the old colour. The brush is not touched: filled scatter points keep their fill.
        sub.symbols.at(g)->setPen(color, 0, Qt::SolidLine);
        QwtPlotCurve *curve = sub.curves.at(g);
        // Works on a copy of the curve's pen, which preserves line width and style.
        QPen pen = curve->pen();
        pen.setColor(color);
        curve->setPen(pen);
    });
}

int plottingWidget::changeGraphLineStyle(int row, int col, const QString &graphName, lineStyle_t style,
                                         double size)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        QwtPlotCurve *curve = sub.curves.at(g);
        QPen pen = curve->pen();
        // QPen::setWidth takes whole numbers: 2.9 becomes 2, and 0.5 becomes 0, which Qt draws as
        // a line one pixel wide.
        pen.setWidth(int(size));
        // Sticks keep their pen style; a graph once on sticks stays on sticks.
        if (style == sticksLine)
            curve->setStyle(QwtPlotCurve::Sticks);
        else
            pen.setStyle(toPenStyle(style));
        curve->setPen(pen);
    });
}

int plottingWidget::changeGraphLineSize(int row, int col, const QString &graphName, double size)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        QwtPlotCurve *curve = sub.curves.at(g);
        QPen pen = curve->pen();
        pen.setWidth(int(size));
        curve->setPen(pen);
    });
}

// Hides the curve but not its text marker, which has its own switch in setGraphItemTextVisible.
int plottingWidget::setGraphVisible(int row, int col, const QString &graphName, bool visible)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) { sub.curves.at(g)->setVisible(visible); });
}

int plottingWidget::setGraphItemText(int row, int col, const QString &graphName, double xPos, double yPos,
                                     const QString &text, bool visible)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        QwtPlotMarker *marker = sub.graphItemTexts.at(g);
        marker->setValue(xPos, yPos);
        // A copy of the title brings along the colour and font that newGraphItemText stored there.
        // Just the copy gets the text, so the title remains a reusable style.
        QwtText label = marker->title();
        label.setText(text);
        marker->setLabel(label);
        marker->setVisible(visible);
    });
}

int plottingWidget::setGraphItemTextVisible(int row, int col, const QString &graphName, bool visible)
{
    return withGraph(row, col, graphName,
                     [&](subPlot_t &sub, int g) { sub.graphItemTexts.at(g)->setVisible(visible); });
}

// The step that makes buffer changes visible: it hands the buffers to the curves and then redraws.
// addData and clearData do not call it.
int plottingWidget::replot(int row, int col)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        // setSamples keeps an implicitly shared copy: later appends detach.
        for (int g = 0; g < sub.curves.size(); ++g)
            sub.curves.at(g)->setSamples(sub.xData.at(g), sub.yData.at(g));
        // Has to come after setSamples, because replot also fits the automatic axes to the samples
        // the curves hold at that moment.
        plots[k]->replot();
    });
}
