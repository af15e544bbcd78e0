// The frame of a subplot: scales, axis titles and label sizes, axis
// selection, the clock-time axis, grid, legend and canvas background.
#include "plottingwidget_p.h"

#include "datescaledraw.h"
#include "scaleborders.h"

#include <qwt_date.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_legenditem.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>

namespace {

// A hidden title is an empty text, not a hidden widget, so the string is gone and has to be passed
// again to show it. The title is also built afresh at Helvetica 8 in black: a size set earlier
// through setAxisLabelSize or setTickLabelSize, or the blue of a selected axis, is lost when the
// label is set again.
QwtText axisLabel(bool visible, const QString &text)
{
    QwtText label(visible ? text : QString());
    label.setFont(QFont("Helvetica", 8));
    label.setColor(QColor("black"));
    return label;
}

// Axis 0 is x, 1 is y, anything else both.
bool actsOnX(axisType_t axis)
{
    // Comparing with the other axis, not with this one, is what makes bothAxesType and unlisted
    // values count for both.
    return axis != yAxisType;
}

bool actsOnY(axisType_t axis)
{
    return axis != xAxisType;
}

// Reads the font and writes it back with nothing but the point size changed, so the bold weight
// that marks a selected axis survives.
void setAxisFontSize(QwtPlot *plot, int axis, int size)
{
    QFont font = plot->axisFont(axis);
    font.setPointSize(size);
    plot->setAxisFont(axis, font);
}

// A title carries its own font, apart from that of the tick labels. It is changed on a copy and
// set again, which keeps its text and colour.
void setAxisTitleSize(QwtPlot *plot, int axis, int size)
{
    QwtText title = plot->axisTitle(axis);
    QFont font = title.font();
    font.setPointSize(size);
    title.setFont(font);
    plot->setAxisTitle(axis, title);
}

} // namespace

void plottingWidget::setAxisScaleOf(QwtPlot *plot, int axis, axisProperty_t property, double min, double max)
{
    // Step 0 leaves the tick distance to the scale engine. With a property other than fixedAxis,
    // min and max are ignored and the axis follows the data. Qwt works out the new scale at the
    // next replot, so getAxes gives the old bounds until then.
    if (property == fixedAxis)
        plot->setAxisScale(axis, min, max, 0);
    else
        plot->setAxisAutoScale(axis, true);
}

// withSubplot turns row and col, counted from 1, into the index k in plots. With 3 columns, row 2
// and column 1 give k = 3; eventFilter goes the other way with k / cols + 1 and k % cols + 1.
int plottingWidget::setXAxisScale(int row, int col, axisProperty_t property, float xMin, float xMax)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        setAxisScaleOf(plots[k], QwtPlot::xBottom, property, xMin, xMax);
    });
}

int plottingWidget::setYAxisScale(int row, int col, axisProperty_t property, float yMin, float yMax)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        setAxisScaleOf(plots[k], QwtPlot::yLeft, property, yMin, yMax);
    });
}

// The axes have a property each, so a fixed x axis can go with an automatic y axis; yMin and yMax
// then have no effect.
int plottingWidget::setXYAxisScale(int row, int col, axisProperty_t xProperty, axisProperty_t yProperty,
                                   float xMin, float xMax, float yMin, float yMax)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        setAxisScaleOf(plots[k], QwtPlot::xBottom, xProperty, xMin, xMax);
        setAxisScaleOf(plots[k], QwtPlot::yLeft, yProperty, yMin, yMax);
    });
}

// A disabled axis loses its widget but keeps its scale: the curves are still mapped through it,
// and getAxes still reads it.
int plottingWidget::setAxisVisible(int row, int col, bool visible)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        plots[k]->enableAxis(QwtPlot::xBottom, visible);
        plots[k]->enableAxis(QwtPlot::yLeft, visible);
    });
}

int plottingWidget::setXaxisVisible(int row, int col, bool visible)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) { plots[k]->enableAxis(QwtPlot::xBottom, visible); });
}

int plottingWidget::setYaxisVisible(int row, int col, bool visible)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) { plots[k]->enableAxis(QwtPlot::yLeft, visible); });
}

int plottingWidget::setXLabel(int row, int col, bool visible, const QString &xLabelString)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        plots[k]->setAxisTitle(QwtPlot::xBottom, axisLabel(visible, xLabelString));
    });
}

int plottingWidget::setYLabel(int row, int col, bool visible, const QString &yLabelString)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        plots[k]->setAxisTitle(QwtPlot::yLeft, axisLabel(visible, yLabelString));
    });
}

// With titleToo the title takes over the whole scale font, family and weight included, not just
// the size as in setAxisTitleSize. A selected axis therefore passes its bold weight on to the
// title. The border distances stay as they are, unlike in setAxisLabelSize.
void plottingWidget::setTickLabelSize(QwtPlot *plot, int axis, int size, bool titleToo)
{
    QwtScaleWidget *scale = plot->axisWidget(axis);
    QFont font = scale->font();
    font.setPointSize(size);
    scale->setFont(font);
    if (titleToo) {
        QwtText title = plot->axisTitle(axis);
        title.setFont(font);
        plot->setAxisTitle(axis, title);
    }
}

int plottingWidget::setXTickLabelSize(int row, int col, int size, bool setAxisLabelSizeToo)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        setTickLabelSize(plots[k], QwtPlot::xBottom, size, setAxisLabelSizeToo);
    });
}

int plottingWidget::setYTickLabelSize(int row, int col, int size, bool setAxisLabelSizeToo)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        setTickLabelSize(plots[k], QwtPlot::yLeft, size, setAxisLabelSizeToo);
    });
}

// Changes the tick labels and the title together. For xAxisType and size 12 the x axis alone gets
// the new fonts, but the borders and the event filters are renewed for the whole plot.
int plottingWidget::setAxisLabelSize(int row, int col, axisType_t axis, int size)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        QwtPlot *plot = plots[k];
        if (actsOnX(axis))
            setAxisFontSize(plot, QwtPlot::xBottom, size);
        if (actsOnY(axis))
            setAxisFontSize(plot, QwtPlot::yLeft, size);
        if (actsOnX(axis))
            setAxisTitleSize(plot, QwtPlot::xBottom, size);
        if (actsOnY(axis))
            setAxisTitleSize(plot, QwtPlot::yLeft, size);
        // Bigger labels need more room at the axis ends. Both axes become
        // selectable again, as after construction.
        setScaleBorderDistances(plot);
        // An axis switched off through setXAxisSelectable or setYAxisSelectable has to be switched
        // off again after this call.
        installScaleFilters(plot);
    });
}

// Selection hangs on the event filter alone: without it, a press on the scale widget does not
// reach eventFilter, and axisPressed is not called for it.
void plottingWidget::setScaleSelectable(QwtPlot *plot, int axis, bool selectable)
{
    // Qt moves a filter that is already installed instead of adding it twice, so repeated calls do
    // not make one press toggle the selection twice.
    if (selectable)
        plot->axisWidget(axis)->installEventFilter(this);
    else
        plot->axisWidget(axis)->removeEventFilter(this);
}

int plottingWidget::setXAxisSelectable(int row, int col, bool selectable)
{
    return withSubplot(row, col,
                       [&](subPlot_t &, int k) { setScaleSelectable(plots[k], QwtPlot::xBottom, selectable); });
}

int plottingWidget::setYAxisSelectable(int row, int col, bool selectable)
{
    return withSubplot(row, col,
                       [&](subPlot_t &, int k) { setScaleSelectable(plots[k], QwtPlot::yLeft, selectable); });
}

int plottingWidget::setXYAxisSelectable(int row, int col, bool selectable)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        setScaleSelectable(plots[k], QwtPlot::xBottom, selectable);
        setScaleSelectable(plots[k], QwtPlot::yLeft, selectable);
    });
}

// Turns x values into clock times. They must then be QwtDate doubles, milliseconds since the
// epoch, as the QDateTime form of addData stores them. The scale draw writes the labels and the
// engine places the ticks, so the two are replaced together.
int plottingWidget::setXAxisTimebase(int row, int col, const QString &)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        auto *draw = new DateScaleDraw;
        draw->setDateFormat(QwtDate::Millisecond, "hh:mm:ss:mm");
        draw->setDateFormat(QwtDate::Second, "hh:mm:ss");
        draw->setDateFormat(QwtDate::Minute, "hh:mm");
        // Ticks hours apart can lie on different days, so these labels carry month and day on a
        // line above the time.
        draw->setDateFormat(QwtDate::Hour, "MM dd\n hh:mm");
        // Like every axis of the grid, without a backbone line.
        draw->enableComponent(QwtAbstractScaleDraw::Backbone, false);
        // The plot takes ownership of the scale draw and of the engine and deletes the ones they
        // replace. Each call therefore needs new heap objects, which must not be shared between
        // plots.
        plots[k]->setAxisScaleDraw(QwtPlot::xBottom, draw);
        // The date engine puts ticks on whole seconds, minutes or hours of local time. A linear
        // engine would look for round numbers of milliseconds instead.
        plots[k]->setAxisScaleEngine(QwtPlot::xBottom, new QwtDateScaleEngine(Qt::LocalTime));
        // Clock labels are wide: fewer of them, or they run into each other.
        plots[k]->setAxisMaxMajor(QwtPlot::xBottom, 5);
    });
}

// Shows a span that starts or ends at the given time. For 12:00:00, a range of 60 gives 12:00:00
// to 12:01:00, and -60 gives 11:59:00 to 12:00:00. Swapping the ends keeps the earlier time on the
// left.
int plottingWidget::setXAxisTimeBaseScale(int row, int col, const QDateTime &time, double rangeInSeconds)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        // addSecs takes whole seconds, so the fraction is cut off: 90.7 spans 90 seconds.
        const qint64 seconds = qint64(rangeInSeconds);
        const double at = QwtDate::toDouble(time);
        const double other = QwtDate::toDouble(time.addSecs(seconds));
        // A span that is not positive ends at `time`.
        if (rangeInSeconds > 0)
            plots[k]->setAxisScale(QwtPlot::xBottom, at, other, 0);
        else
            plots[k]->setAxisScale(QwtPlot::xBottom, other, at, 0);
    });
}

// The limits go to Qwt unconverted: on a clock-time axis they have to be milliseconds since the
// epoch, not seconds.
int plottingWidget::setXAxisTimeBaseScale(int row, int col, double xmin, double xmax)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) { plots[k]->setAxisScale(QwtPlot::xBottom, xmin, xmax, 0); });
}

// Reports the scale Qwt last worked out, which for an automatic axis may reach beyond the data. A
// null target gives -1 before the subplot is looked up.
int plottingWidget::getAxes(int row, int col, plotAxes_t *axesRange)
{
    if (!axesRange)
        return -1;
    return withSubplotUnlocked(row, col, [&](subPlot_t &, int k) {
        // These refer to objects inside the plot that the next scale change overwrites, so the
        // bounds are copied out before the lambda ends.
        const QwtScaleDiv &x = plots[k]->axisScaleDiv(QwtPlot::xBottom);
        const QwtScaleDiv &y = plots[k]->axisScaleDiv(QwtPlot::yLeft);
        *axesRange = plotAxes_t{x.lowerBound(), x.upperBound(), y.lowerBound(), y.upperBound()};
    });
}

// enableX stands for the vertical lines, those at the x ticks, and enableY for the horizontal
// ones.
int plottingWidget::setGridAxis(int row, int col, bool visible)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) {
        sub.grid->enableX(visible);
        sub.grid->enableY(visible);
    });
}

int plottingWidget::setGridXaxis(int row, int col, bool visible)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) { sub.grid->enableX(visible); });
}

int plottingWidget::setGridYaxis(int row, int col, bool visible)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) { sub.grid->enableY(visible); });
}

// The legend is an item drawn on the canvas. updateLegend makes the plot send out its entries
// again, so the item is rebuilt with the new setting; the other legend setters do the same.
int plottingWidget::setLegendVisible(int row, int col, bool visible)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        sub.legendItem->setVisible(visible);
        plots[k]->updateLegend();
    });
}

int plottingWidget::setLegendAlignment(int row, int col, Qt::Alignment align)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        sub.legendItem->setAlignment(align);
        plots[k]->updateLegend();
    });
}

int plottingWidget::setLegendFont(int row, int col, const QFont &font)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        sub.legendItem->setFont(font);
        plots[k]->updateLegend();
    });
}

int plottingWidget::setLegendBackgroundColor(int row, int col, const QColor &color)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        sub.legendItem->setBackgroundBrush(QBrush(color));
        plots[k]->updateLegend();
    });
}

// Legend attributes add up. addGraph has already set LegendShowSymbol, so legendLine puts the line
// next to the symbol and does not replace it.
int plottingWidget::setLegendSymbol(int row, int col, const QString &graphName, legendStyle_t legend)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        QwtPlotCurve *curve = sub.curves.at(g);
        curve->setLegendAttribute(legend == legendLine ? QwtPlotCurve::LegendShowLine
                                                       : QwtPlotCurve::LegendShowSymbol,
                                  true);
        // The lambda gets a graph index but no plot index. The curve knows its plot because
        // addGraph attached it.
        curve->plot()->updateLegend();
    });
}

// Affects the legend entry alone; the curve stays drawn and keeps taking data.
int plottingWidget::setLegendEntryVisible(int row, int col, const QString &graphName, bool visible)
{
    return withGraph(row, col, graphName, [&](subPlot_t &sub, int g) {
        QwtPlotCurve *curve = sub.curves.at(g);
        curve->setItemAttribute(QwtPlotItem::Legend, visible);
        curve->plot()->updateLegend();
    });
}

int plottingWidget::setBackgroundColor(int row, int col, const QColor &color)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) { plots[k]->setCanvasBackground(QBrush(color)); });
}

int plottingWidget::setBackgroundColorGradient(int row, int col, const QGradient &color)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) { plots[k]->setCanvasBackground(QBrush(color)); });
}

// The brush holds its own implicitly shared QImage, so the caller keeps ownership of the object
// passed in. A texture brush repeats an image smaller than the canvas and does not stretch it.
int plottingWidget::setBackgroundImage(int row, int col, QImage *image)
{
    if (!image)
        return -1;
    return withSubplot(row, col, [&](subPlot_t &, int k) { plots[k]->setCanvasBackground(QBrush(*image)); });
}

// setCanvasBackground keeps its brush in the canvas palette, so putting back the palette of a new
// canvas undoes a colour, gradient or image set before.
int plottingWidget::setBackroundTransparent(int row, int col)
{
    return withSubplot(row, col, [&](subPlot_t &, int k) {
        // Built just to read its default palette: it belongs to no plot and is gone when the
        // lambda ends.
        const QwtPlotCanvas pristine;
        plots[k]->canvas()->setPalette(pristine.palette());
    });
}

int plottingWidget::setAxis2Visible(int, int, bool) { return 1; }
int plottingWidget::setXaxis2Visible(int, int, bool) { return 1; }
int plottingWidget::setYaxis2Visible(int, int, bool) { return 1; }
int plottingWidget::setTickLabelsXaxis(int, int, bool) { return 1; }
int plottingWidget::setTickLabelsYaxis(int, int, bool) { return 1; }
int plottingWidget::setTickStepXaxis(int, int, double) { return 1; }
int plottingWidget::setTickStepYaxis(int, int, double) { return 1; }
int plottingWidget::setTickStepXaxis2(int, int, double) { return 1; }
int plottingWidget::setTickStepYaxis2(int, int, double) { return 1; }
int plottingWidget::setAutoTickStepXaxis(int, int, bool) { return 1; }
int plottingWidget::setAutoTickStepYaxis(int, int, bool) { return 1; }
int plottingWidget::setAxisNumberPrecision(int, int, int) { return 1; }
int plottingWidget::setXAxisNumberFormat(int, int, int) { return 1; }
int plottingWidget::setYAxisNumberFormat(int, int, int) { return 1; }
