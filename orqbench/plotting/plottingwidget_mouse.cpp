// Mouse and keyboard on the subplots: axis selection for the wheel and the
// panner, clicked positions and nearest graph points as signals, and the
// measurement mode that '<' toggles.
#include "plottingwidget_p.h"

#include "myzoomer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QtMath>

#include <optional>

#include <qwt_plot.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

namespace {

// The measurement mode's own objects in the subplot it measures.
const QString measureGraph = "_0x_BEEFDEAD_____";
// Each end point and the distance has its own text, so measurementClick can move them separately.
// Callers must keep clear of these names: addGraph refuses a name in use, and leaving the mode
// deletes by name.
const QString measureFirstText = "_0x_BEEFDEAD_____1";
const QString measureSecondText = "_0x_BEEFDEAD_____2";
const QString measureDistanceText = "_0x_BEEFDEAD_____3";
const QString measureLabel = "_0x_BEEFDEAD_____Label";

// Fixed notation with two decimals: 3.14159 gives 3.14, and 0.004 gives 0.00.
QString number2(double v)
{
    return QString::number(v, 'f', 2);
}

QString pointText(double x, double y)
{
    return "x: " + number2(x) + "\ny: " + number2(y);
}

void highlightAxis(QwtScaleWidget *scale, bool selected)
{
    QFont font = scale->font();
    font.setWeight(selected ? QFont::Bold : QFont::Normal);
    scale->setFont(font);
    const QColor colour = selected ? QColor(Qt::blue) : QColor(Qt::black);
    // Qwt paints the ticks with WindowText and the tick labels with Text, so both roles need the
    // colour.
    QPalette palette = scale->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, colour);
    scale->setPalette(palette);
    // The title brings its own colour from axisLabel and would ignore the palette, so it is
    // recoloured separately.
    QwtText title = scale->title();
    title.setColor(colour);
    scale->setTitle(title);
}

// The wheel and the panner follow the selection; with none, both axes.
void applyAxisSelection(const subPlot_t &sub)
{
    // Nothing selected means no restriction, not that nothing moves. All four switches are set
    // outright, which overrides what changePlotZoomingByWheel or changePlotMoving set for a single
    // axis.
    const bool none = !sub.xAxisSelected && !sub.yAxisSelected;
    sub.magnifier->setAxisEnabled(QwtPlot::yLeft, none || sub.yAxisSelected);
    sub.magnifier->setAxisEnabled(QwtPlot::xBottom, none || sub.xAxisSelected);
    sub.panner->setAxisEnabled(QwtPlot::yLeft, none || sub.yAxisSelected);
    sub.panner->setAxisEnabled(QwtPlot::xBottom, none || sub.xAxisSelected);
}

// x or y alone takes `active`; 4 sets both to `active`, any other type
// both to true. Gives the value both switches got, if both were set.
template <class AxisSwitches>
std::optional<bool> setAxisSwitches(AxisSwitches *target, axisType_t type, bool active)
{
    if (type == xAxisType || type == yAxisType) {
        target->setAxisEnabled(type == xAxisType ? QwtPlot::xBottom : QwtPlot::yLeft, active);
        // Empty for a single axis, so that changePlotZoomingByWheel leaves wheelZoomEnabled as it
        // is.
        return std::nullopt;
    }
    const bool on = type == bothAxesType ? active : true;
    target->setAxisEnabled(QwtPlot::xBottom, on);
    target->setAxisEnabled(QwtPlot::yLeft, on);
    return on;
}

} // namespace

// The canvas and the scale widgets are direct children of their QwtPlot, so the parent identifies
// the subplot. Null, or an object whose parent is no plot of this grid, gives -1.
int plottingWidget::subplotOfChild(QObject *watched) const
{
    auto *plot = qobject_cast<QwtPlot *>(watched ? watched->parent() : nullptr);
    return plot ? plots.indexOf(plot) : -1;
}

// Turns a pixel position into axis values through the current scales. The position must be
// relative to the canvas, as it is in mouse events of the canvas.
QPointF plottingWidget::plotCoordinates(int k, const QPointF &pos) const
{
    return QPointF(plots[k]->invTransform(QwtPlot::xBottom, pos.x()),
                   plots[k]->invTransform(QwtPlot::yLeft, pos.y()));
}

// Sees the events of the watched widgets first. Returning true ends their delivery, which happens
// for the '<' key on a canvas and for a press that changed the axis selection. The rest goes on to
// its usual receivers.
bool plottingWidget::eventFilter(QObject *watched, QEvent *event)
{
    const int k = subplotOfChild(watched);
    // Must come before plots is indexed with k.
    if (k < 0)
        return QWidget::eventFilter(watched, event);
    const bool onCanvas = watched == plots[k]->canvas();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (onCanvas && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Less) {
            toggleMeasurementMode(k);
            // The replot slot counts from 1: with 3 columns, k = 4 is row 2, column 2. Toggling
            // only adds or removes items, so it takes this call to show the change.
            replot(k / cols + 1, k % cols + 1);
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (onCanvas) {
            const QPointF at = plotCoordinates(k, static_cast<QMouseEvent *>(event)->localPos());
            emit signalMouseMove(at.x(), at.y());
        }
        break;
    case QEvent::MouseButtonPress:
        if (onCanvas) {
            canvasPressed(k, static_cast<QMouseEvent *>(event));
        } else if (auto *scale = qobject_cast<QwtScaleWidget *>(watched)) {
            if (axisPressed(k, scale))
                return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Toggles the pressed axis and keeps at most one selected. Pressing x selects x; pressing y then
// moves the selection to y; pressing y again clears it, and wheel and panner act on both axes.
// With wheel zoom off the press is not used and goes on to the scale widget.
bool plottingWidget::axisPressed(int k, QwtScaleWidget *scale)
{
    QMutexLocker lock(&mutex);
    subPlot_t &sub = subPlots[k];
    if (!sub.wheelZoomEnabled)
        return false;
    QwtScaleWidget *xScale = plots[k]->axisWidget(QwtPlot::xBottom);
    QwtScaleWidget *yScale = plots[k]->axisWidget(QwtPlot::yLeft);
    if (scale->alignment() == QwtScaleDraw::BottomScale) {
        sub.xAxisSelected = !sub.xAxisSelected;
        highlightAxis(xScale, sub.xAxisSelected);
        if (sub.xAxisSelected) {
            sub.yAxisSelected = false;
            highlightAxis(yScale, false);
        }
    } else if (scale->alignment() == QwtScaleDraw::LeftScale) {
        sub.yAxisSelected = !sub.yAxisSelected;
        highlightAxis(yScale, sub.yAxisSelected);
        if (sub.yAxisSelected) {
            sub.xAxisSelected = false;
            highlightAxis(xScale, false);
        }
    }
    // Has to follow the changes above, since it derives the switches from the two flags.
    applyAxisSelection(sub);
    return true;
}

void plottingWidget::canvasPressed(int k, const QMouseEvent *press)
{
    const int row = k / cols, col = k % cols;
    const QPointF at = plotCoordinates(k, press->localPos());
    QMutexLocker lock(&mutex);
    const subPlot_t &sub = subPlots[k];
    // Compares the whole set of pressed buttons, so a right press while another button is held
    // does not count.
    if (press->buttons() == Qt::RightButton) {
        const bool measuring = sub.measurementMode;
        // The flag was copied under the lock, which has to be released here: measurementClick
        // takes the same mutex, and a directly connected slot may call back into the widget.
        lock.unlock();
        if (measuring)
            measurementClick(k, at.x(), at.y());
        else
            emit signalSendXyCoordinates(row, col, at.x(), at.y());
    } else if (press->buttons() == Qt::LeftButton && sub.graphPointByClick) {
        QVector<double> xs, ys, distances;
        QStringList names;
        for (int g = 0; g < sub.graphNames.size(); ++g) {
            const QVector<double> &gx = sub.xData.at(g);
            const QVector<double> &gy = sub.yData.at(g);
            // An empty graph adds no entry, so a position in these lists is not a graph number;
            // the name tells which graph it is.
            if (gx.isEmpty())
                continue;
            // A placeholder that the search overwrites. If no point compares as closer, as with
            // NaN values, the entry stays at zero with an empty name.
            xs << 0.0;
            ys << 0.0;
            distances << 0.0;
            names << QString();
            double best = 99999999999.9;
            const int n = qMin(gx.size(), gy.size());
            for (int i = 0; i < n; ++i) {
                const double dx = gx.at(i) - at.x(), dy = gy.at(i) - at.y();
                // Measured in axis units, not pixels: a point off by 3 in x and 4 in y is at
                // distance 5. On a clock-time axis one second already counts as 1000. Of equally
                // near points the first is kept.
                const double d = qSqrt(dx * dx + dy * dy);
                if (d < best) {
                    best = d;
                    xs.last() = gx.at(i);
                    ys.last() = gy.at(i);
                    distances.last() = d;
                    names.last() = sub.graphNames.at(g);
                }
            }
        }
        lock.unlock();
        emit signalSendXyPointsFromGraph(row, col, xs, ys, distances, names, at.x(), at.y());
    }
}

// Takes no lock of its own: every slot it calls locks for itself.
void plottingWidget::toggleMeasurementMode(int k)
{
    const int row = k / cols + 1, col = k % cols + 1;
    subPlot_t &sub = subPlots[k];
    if (!sub.measurementMode) {
        sub.measurementMode = true;
        // Starting from zero makes the next right click set a first point, whatever an earlier
        // measurement left behind.
        sub.measurementClicks = 0;
        setXyGraphPointByMouseClickEnable(row, col, true);
        addGraph(row, col, measureGraph, QColor("black"), dashLine, 1.0, ellipseScatter, 8.0, alignBottomLeft,
                 positionNoLine, Qt::black, 8, false);
        for (const QString &name : {measureFirstText, measureSecondText, measureDistanceText})
            addExtraItemText(row, col, name, alignRight, positionNoLine, Qt::black, 8, false, QString(), 0, 0);
        for (const QString &name : {measureFirstText, measureSecondText, measureDistanceText})
            setExtraItemTextVisible(row, col, name, true);
        // The right button now measures instead of zooming.
        setZoomingOnRightMouseEnable(row, col, false);
        // One label per subplot, reused: no slot could remove a second one.
        if (!sub.textLabelNames.contains(measureLabel))
            addExtraTextLabel(row, col, measureLabel, alignBottomLeft, Qt::black, 8, false, QString());
        // Needed for a reused label, which was hidden when the mode was last left.
        setExtraTextLabelVisible(row, col, measureLabel, true);
        setExtraTextLabel(row, col, measureLabel, "Measurement Mode Active", true);
    } else {
        sub.measurementMode = false;
        setXyGraphPointByMouseClickEnable(row, col, false);
        // Taking the graph and the texts away lets the next start add them again under the same
        // names.
        deleteGraph(row, col, measureGraph);
        for (const QString &name : {measureFirstText, measureSecondText, measureDistanceText})
            deleteExtraItemText(row, col, name);
        setExtraTextLabelVisible(row, col, measureLabel, false);
        setZoomingOnRightMouseEnable(row, col, true);
    }
}

// Takes one right click in measurement mode. Clicks at A, B and C measure A to B and then B to C,
// as each click after the second starts from the previous end point. The state changes under the
// lock, and the drawing goes through slots after it is released.
void plottingWidget::measurementClick(int k, double x, double y)
{
    const int row = k / cols + 1, col = k % cols + 1;
    QMutexLocker lock(&mutex);
    subPlot_t &sub = subPlots[k];
    // The count before this click decides both the update here and the drawing below, where the
    // member has already moved on.
    const int clicksBefore = sub.measurementClicks;
    if (clicksBefore == 0) {
        sub.firstPointX = x;
        sub.firstPointY = y;
        sub.measurementClicks = 1;
    } else {
        if (clicksBefore == 2) {
            sub.firstPointX = sub.secondPointX;
            sub.firstPointY = sub.secondPointY;
        }
        sub.secondPointX = x;
        sub.secondPointY = y;
        sub.measurementClicks = 2;
    }
    // Copies, because the members may change once the lock is released. On a first click the
    // second point is not used.
    const double x1 = sub.firstPointX, y1 = sub.firstPointY, x2 = sub.secondPointX, y2 = sub.secondPointY;
    lock.unlock();

    if (clicksBefore == 0) {
        // true empties the graph first, so the line of an earlier measurement disappears.
        addData(row, col, measureGraph, x, y, true);
        setExtraItemText(row, col, measureFirstText, x, y, pointText(x, y), true);
    } else {
        if (clicksBefore == 2) {
            // Starts the graph again with the old end point, so it does not hold more than the two
            // points of the current distance.
            addData(row, col, measureGraph, x1, y1, true);
            setExtraItemText(row, col, measureFirstText, x1, y1, pointText(x1, y1), true);
        }
        addData(row, col, measureGraph, x2, y2, false);
        setExtraItemText(row, col, measureSecondText, x2, y2, pointText(x2, y2), true);
        // From (0, 0) to (3, 4) this is 5, shown as 5.00 at the midpoint (1.5, 2).
        const double distance = qSqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
        // The first distance goes without its unit, every later one with it.
        const QString text = "Distance: " + number2(distance) + (clicksBefore == 2 ? " m" : "");
        setExtraItemText(row, col, measureDistanceText, (x1 + x2) / 2, (y1 + y2) / 2, text, true);
    }
    replot(row, col);
}

// Switching both axes off also stops axisPressed from reacting, so the axes cannot be selected
// until wheel zoom is back on.
int plottingWidget::changePlotZoomingByWheel(int row, int col, axisType_t type, bool active)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) {
        // Wheel zoom as a whole (and with it the axis selection) goes with "both".
        if (const auto both = setAxisSwitches(sub.magnifier, type, active))
            sub.wheelZoomEnabled = *both;
    });
}

// The panner has no overall flag like the wheel, so the value setAxisSwitches gives back is not
// needed.
int plottingWidget::changePlotMoving(int row, int col, axisType_t type, bool active)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) { setAxisSwitches(sub.panner, type, active); });
}

int plottingWidget::changeZoomingByMouse(int row, int col, bool active)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) { sub.zoomer->setEnabled(active); });
}

// Sets the same zoomer switch as changeZoomingByMouse, but by way of withSubplotUnlocked. The
// measurement mode uses it to free the right button.
int plottingWidget::setZoomingOnRightMouseEnable(int row, int col, bool enable)
{
    return withSubplotUnlocked(row, col, [&](subPlot_t &sub, int) { sub.zoomer->setEnabled(enable); });
}

// Makes the current scales the ones zooming out returns to. true replots first, so that scale
// changes still pending count.
int plottingWidget::setDefaultZoomingRange(int row, int col)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int) { sub.zoomer->setZoomBase(true); });
}

int plottingWidget::setDefaultZoomingRange(int row, int col, float xMin, float xMax, float yMin, float yMax)
{
    return withSubplot(row, col, [&](subPlot_t &sub, int k) {
        // Both scales have to be set before setZoomBase, which takes them over as the base.
        plots[k]->setAxisScale(QwtPlot::xBottom, xMin, xMax);
        plots[k]->setAxisScale(QwtPlot::yLeft, yMin, yMax);
        sub.zoomer->setZoomBase(true);
    });
}

// Another name for the same switch: turning either one off turns off both.
int plottingWidget::setXyCoordinatesByMouseClickEnable(int row, int col, bool enable)
{
    return setXyGraphPointByMouseClickEnable(row, col, enable);
}

// canvasPressed reads this flag for the left button alone; the right button sends its coordinates
// regardless of it.
int plottingWidget::setXyGraphPointByMouseClickEnable(int row, int col, bool enable)
{
    return withSubplotUnlocked(row, col, [&](subPlot_t &sub, int) { sub.graphPointByClick = enable; });
}

void plottingWidget::getSelectedPoint(const QPolygon &) {}

void plottingWidget::onSelected(const QPointF &) {}
