// The frame of a subplot: scales, labels, axis selection, clock time,
// legend, backgrounds, stubs; and the size of the slot interface.
#include "plothost.h"

#include "testregistry.h"

#include <QLinearGradient>

#include <qwt_date.h>
#include <qwt_date_scale_draw.h>
#include <qwt_date_scale_engine.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_legenditem.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>

namespace {

// Scale divisions are computed when the plot lays out its axes.
QPair<double, double> bounds(QwtPlot *plot, int axis)
{
    // A changed scale only marks the axis as out of date, and updateAxes() builds the new
    // division. Without this call axisScaleDiv() would still return the division of the last
    // layout.
    plot->updateAxes();
    const QwtScaleDiv &div = plot->axisScaleDiv(axis);
    // The two values keep the order of the division, so a reversed axis comes back reversed: fixed
    // limits 5 and 1 give (5, 1), not (1, 5).
    return {div.lowerBound(), div.upperBound()};
}

// Sees the range the plot asks its axis to divide, also an empty one
// (which Qwt divides into nothing).
class RecordingEngine : public QwtLinearScaleEngine
{
public:
    // Qwt calls this while the plot updates its axes. The base class still does the dividing, so a
    // plot with this engine has usable scales and bounds() works on it too.
    QwtScaleDiv divideScale(double x1, double x2, int maxMajor, int maxMinor, double stepSize) const override
    {
        // Recorded before the base class gets the values. For an empty range the returned division
        // no longer holds them, so a test could not read them back from the plot.
        seen = qMakePair(x1, x2);
        return QwtLinearScaleEngine::divideScale(x1, x2, maxMajor, maxMinor, stepSize);
    }
    // Mutable because divideScale() is const in Qwt. A later call overwrites it, so read it right
    // after the update of interest.
    mutable QPair<double, double> seen;
};

bool autoScaled(QwtPlot *plot, int axis)
{
    return plot->axisAutoScale(axis);
}

} // namespace

// Qt Test runs the private slots in turn, with timeSpan_data() supplying the rows for timeSpan().
// The tests share no state: each that needs a widget builds its own, changes it through the slots
// and reads the effect from the Qwt objects beneath. The slots answer 1 when done and -1 when
// refused, and rows and columns count from 1.
class TestPlotFrame : public QObject
{
    Q_OBJECT
private slots:
    void scaleSlots();
    void labels();
    void labelSizesAndSelection();
    void timeSpan_data();
    void timeSpan();
    void clockLabels();
    void gridAndLegend();
    void getAxesFollowsReplot();
    void backgrounds();
    void stubsAndNullPointers();
    void slotInterfaceSize();
};

void TestPlotFrame::scaleSlots()
{
    plottingWidget w(1, 1);
    QwtPlot *plot = w.plots[0];
    QCOMPARE(w.setXAxisScale(1, 1, fixedAxis, 5, 1), 1);
    QVERIFY(!autoScaled(plot, QwtPlot::xBottom));
    QCOMPARE(bounds(plot, QwtPlot::xBottom), qMakePair(5.0, 1.0));  // as passed
    QCOMPARE(w.setYAxisScale(1, 1, fixedAxis, -2, 2), 1);
    QCOMPARE(bounds(plot, QwtPlot::yLeft), qMakePair(-2.0, 2.0));
    // The limits 5 and 10 are passed along with a property other than fixedAxis, and the axis must
    // still end up auto scaled.
    QCOMPARE(w.setXAxisScale(1, 1, axisProperty_t(0), 5, 10), 1);
    QVERIFY(autoScaled(plot, QwtPlot::xBottom));
    QCOMPARE(w.setXYAxisScale(1, 1, fixedAxis, fixedAxis, 1, 2, 3, 4), 1);
    QCOMPARE(bounds(plot, QwtPlot::xBottom), qMakePair(1.0, 2.0));
    QCOMPARE(bounds(plot, QwtPlot::yLeft), qMakePair(3.0, 4.0));
    int result = 0;
    // Calls the slot by name with two arguments. This works because moc also registers a shorter
    // form of a slot for each trailing default argument. The defaults must put both axes back to
    // auto scaling. The bool from invokeMethod only tells that a matching slot was found, so the
    // slot's own result is checked separately.
    QVERIFY(QMetaObject::invokeMethod(&w, "setXYAxisScale", Q_RETURN_ARG(int, result), Q_ARG(int, 1), Q_ARG(int, 1)));
    QCOMPARE(result, 1);
    QVERIFY(autoScaled(plot, QwtPlot::xBottom) && autoScaled(plot, QwtPlot::yLeft));
    // The widget has one row, so row 2 does not exist.
    QCOMPARE(w.setXAxisScale(2, 1, fixedAxis, 1, 2), -1);

    // Without a third argument the call hides both axes. The two single-axis slots then bring them
    // back one at a time, which shows that neither touches the other axis.
    QCOMPARE(w.setAxisVisible(1, 1), 1);
    QVERIFY(!plot->axisEnabled(QwtPlot::xBottom) && !plot->axisEnabled(QwtPlot::yLeft));
    QCOMPARE(w.setXaxisVisible(1, 1, true), 1);
    QVERIFY(plot->axisEnabled(QwtPlot::xBottom) && !plot->axisEnabled(QwtPlot::yLeft));
    QCOMPARE(w.setYaxisVisible(1, 1, true), 1);
    QVERIFY(plot->axisEnabled(QwtPlot::yLeft));
    QCOMPARE(w.setAxisVisible(1, 0, true), -1);
}

void TestPlotFrame::labels()
{
    plottingWidget w(1, 1);
    QwtPlot *plot = w.plots[0];
    QCOMPARE(w.setXLabel(1, 1, true, "Range [m]"), 1);
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QString("Range [m]"));
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).font().family(), QString("Helvetica"));
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).color(), QColor("black"));
    // With false the title is emptied although a text is passed along.
    QCOMPARE(w.setXLabel(1, 1, false, "Range [m]"), 1);
    QVERIFY(plot->axisTitle(QwtPlot::xBottom).text().isEmpty());
    QCOMPARE(w.setYLabel(1, 1, true, "Power"), 1);
    // Sets up the font reset: 15 points now, and back to 8 once the label is set again below. A
    // caller who wants another size has to set it after the text.
    QCOMPARE(w.setAxisLabelSize(1, 1, yAxisType, 15), 1);
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).font().pointSize(), 15);
    QCOMPARE(w.setYLabel(1, 1, true, "Power [dB]"), 1);  // resets the font
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).font().pointSize(), 8);
    QCOMPARE(w.setYLabel(1, 1), 1);
    QVERIFY(plot->axisTitle(QwtPlot::yLeft).text().isEmpty());
    QCOMPARE(w.setYLabel(0, 1), -1);

    // Called without the last argument, the slot resizes the axis title along with the tick
    // labels, so both are 11. With false, as for the y axis below, the ticks become 13 and the
    // title stays at 8.
    QCOMPARE(w.setXTickLabelSize(1, 1, 11), 1);
    QCOMPARE(plot->axisWidget(QwtPlot::xBottom)->font().pointSize(), 11);
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).font().pointSize(), 11);
    QCOMPARE(w.setYTickLabelSize(1, 1, 13, false), 1);
    QCOMPARE(plot->axisWidget(QwtPlot::yLeft)->font().pointSize(), 13);
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).font().pointSize(), 8);
}

void TestPlotFrame::labelSizesAndSelection()
{
    PlotHost host(1, 1);
    QwtPlot *plot = host.plot();
    // Set directly on the plot, so that the check further down shows a size change keeping the
    // title's text.
    plot->setAxisTitle(QwtPlot::xBottom, QwtText("x"));
    // The value 7 is neither of the two named axis types used in this file. Such a value reaches
    // both axes, as the loop below checks.
    QCOMPARE(host->setAxisLabelSize(1, 1, axisType_t(7), 12), 1);
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
        QCOMPARE(plot->axisFont(axis).pointSize(), 12);
        QCOMPARE(plot->axisTitle(axis).font().pointSize(), 12);
    }
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QString("x"));
    int start = 0, end = 0;
    // The margins at the ends of a scale must follow the font: two font heights at the end of the
    // x axis, half a height at the start of the y axis. A font 15 pixels high would give 30 and 7,
    // since 7.5 is cut to an int. The expected values are measured from the widget's own font,
    // because font metrics differ between systems.
    plot->axisWidget(QwtPlot::xBottom)->getMinBorderDist(start, end);
    QCOMPARE(end, 2 * QFontMetrics(plot->axisWidget(QwtPlot::xBottom)->font()).height());
    plot->axisWidget(QwtPlot::yLeft)->getMinBorderDist(start, end);
    QCOMPARE(start, int(QFontMetrics(plot->axisWidget(QwtPlot::yLeft)->font()).height() * 0.5));

    QwtScaleWidget *xScale = plot->axisWidget(QwtPlot::xBottom);
    // Sends a real click to the scale widget, so the test goes through the event handling and not
    // just through the flags in the subplot.
    const auto clickX = [&] { QTest::mouseClick(xScale, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); };
    QCOMPARE(host->setXAxisSelectable(1, 1, false), 1);
    clickX();
    QVERIFY(!host.sub().xAxisSelected);
    // Besides setting the size, this makes the x axis selectable again: the click before it had no
    // effect, the same click after it selects the axis.
    QCOMPARE(host->setAxisLabelSize(1, 1, xAxisType, 9), 1);
    clickX();
    QVERIFY(host.sub().xAxisSelected);
    clickX();
    QCOMPARE(host->setXYAxisSelectable(1, 1, false), 1);
    clickX();
    QTest::mouseClick(plot->axisWidget(QwtPlot::yLeft), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!host.sub().xAxisSelected && !host.sub().yAxisSelected);
    QCOMPARE(host->setYAxisSelectable(1, 1, true), 1);
    QTest::mouseClick(plot->axisWidget(QwtPlot::yLeft), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(host.sub().yAxisSelected);
    // The later size of 9 was meant for x alone, so y must still have the 12 that both axes got at
    // the start.
    QCOMPARE(plot->axisFont(QwtPlot::yLeft).pointSize(), 12);
    QCOMPARE(plot->axisFont(QwtPlot::xBottom).pointSize(), 9);
}

void TestPlotFrame::timeSpan_data()
{
    // The range is in seconds and its sign gives the direction: a positive one starts at the given
    // time, a negative one ends there. The other two columns are the expected ends, as whole
    // seconds relative to that time.
    QTest::addColumn<double>("range");
    QTest::addColumn<qint64>("fromSeconds");
    QTest::addColumn<qint64>("toSeconds");
    QTest::newRow("90.9 s") << 90.9 << qint64(0) << qint64(90);
    QTest::newRow("-60 s") << -60.0 << qint64(-60) << qint64(0);
    // Fractions are cut towards zero, so -0.5 becomes 0 and the range is empty. Rounding down
    // would give -1 here. In the first row 90.9 becomes 90 for the same reason.
    QTest::newRow("-0.5 s") << -0.5 << qint64(0) << qint64(0);
    QTest::newRow("0") << 0.0 << qint64(0) << qint64(0);
}

void TestPlotFrame::timeSpan()
{
    QFETCH(double, range);
    QFETCH(qint64, fromSeconds);
    QFETCH(qint64, toSeconds);
    plottingWidget w(1, 1);
    // The plot takes ownership of the engine, so it is not deleted here, and the pointer stays
    // valid for as long as the plot keeps this engine.
    auto *engine = new RecordingEngine;
    w.plots[0]->setAxisScaleEngine(QwtPlot::xBottom, engine);
    // The 250 ms are there to show that the base time is not rounded to a full second. Only the
    // range is cut.
    const QDateTime t(QDate(2026, 7, 1), QTime(12, 30, 15, 250));
    QCOMPARE(w.setXAxisTimeBaseScale(1, 1, t, range), 1);
    // Makes the plot call divideScale(). Without it the engine might not have seen the new range
    // yet.
    w.plots[0]->updateAxes();
    const double ms = QwtDate::toDouble(t);
    // The axis counts in milliseconds, hence the factor 1000. For 90.9 s the expected range runs
    // from ms to ms + 90000.
    QCOMPARE(engine->seen, qMakePair(ms + 1000.0 * fromSeconds, ms + 1000.0 * toSeconds));
    QVERIFY(!autoScaled(w.plots[0], QwtPlot::xBottom));
    // With two doubles the numbers are taken as the limits themselves. 20 is the upper end here,
    // not a length.
    QCOMPARE(w.setXAxisTimeBaseScale(1, 1, 10.0, 20.0), 1);
    QCOMPARE(bounds(w.plots[0], QwtPlot::xBottom), qMakePair(10.0, 20.0));
    QCOMPARE(w.setXAxisTimeBaseScale(1, 2, t, range), -1);
}

void TestPlotFrame::clockLabels()
{
    // The test environment sets a time zone east of UTC.
    QVERIFY(QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc() != 0);
    plottingWidget w(1, 1);
    QCOMPARE(w.setXAxisTimebase(1, 1, "ignored"), 1);
    QwtPlot *plot = w.plots[0];
    // The cast is itself a check: it gives null unless the slot has replaced the plain scale draw
    // with the date version.
    auto *draw = dynamic_cast<QwtDateScaleDraw *>(plot->axisScaleDraw(QwtPlot::xBottom));
    QVERIFY(draw);
    QCOMPARE(draw->timeSpec(), Qt::LocalTime);
    auto *engine = dynamic_cast<QwtDateScaleEngine *>(plot->axisScaleEngine(QwtPlot::xBottom));
    QVERIFY(engine);
    // The engine places the ticks and the draw object writes their labels, so both have to use the
    // same time zone. Otherwise ticks could fall on full hours or days of one zone and be labelled
    // in another.
    QCOMPARE(engine->timeSpec(), Qt::LocalTime);
    QCOMPARE(draw->dateFormat(QwtDate::Millisecond), QString("hh:mm:ss:mm"));
    QCOMPARE(draw->dateFormat(QwtDate::Hour), QString("MM dd\n hh:mm"));
    QCOMPARE(plot->axisMaxMajor(QwtPlot::xBottom), 5);  // clock labels are wide

    // A January date keeps summer time out of it: 12:00 UTC is 13:00 in CET, which the labels
    // below rely on.
    const QDateTime utcNoon(QDate(2026, 1, 15), QTime(12, 0, 0), Qt::UTC);
    const double at = QwtDate::toDouble(utcNoon);
    // Second steps: "hh:mm:ss" in local time (CET, one hour ahead).
    w.setXAxisTimeBaseScale(1, 1, utcNoon, 20);
    // The draw object chooses its format from the ticks of the current division, so the division
    // must be renewed before label() is asked.
    plot->replot();
    QList<double> ticks = plot->axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick);
    QVERIFY(ticks.size() >= 2);
    QCOMPARE(draw->label(ticks.first()).text(), QString("13:00:00"));
    // label() also takes values that are not ticks. 5000 ms after the base time reads five seconds
    // past 13:00.
    QCOMPARE(draw->label(at + 5000).text(), QString("13:00:05"));
    // Minute steps: "hh:mm".
    w.setXAxisTimeBaseScale(1, 1, utcNoon, 20 * 60);
    // 20 * 60 seconds are 20 minutes. The ticks now lie on full minutes, so the labels drop the
    // seconds.
    plot->replot();
    ticks = plot->axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick);
    QCOMPARE(draw->label(ticks.first()).text(), QString("13:00"));
    // The last tick is at 13:20 at the latest, so the hour is still 13. Its exact place is up to
    // the engine.
    QVERIFY(draw->label(ticks.last()).text().startsWith("13:"));
}

void TestPlotFrame::gridAndLegend()
{
    plottingWidget w(1, 1);
    const subPlot_t &sub = w.subPlots[0];
    // Called without a third argument the slot switches both directions off. The next calls turn
    // them on one by one.
    QCOMPARE(w.setGridAxis(1, 1), 1);
    QVERIFY(!sub.grid->xEnabled() && !sub.grid->yEnabled());
    QCOMPARE(w.setGridXaxis(1, 1, true), 1);
    QVERIFY(sub.grid->xEnabled() && !sub.grid->yEnabled());
    QCOMPARE(w.setGridYaxis(1, 1, true), 1);
    QVERIFY(sub.grid->yEnabled());
    QCOMPARE(w.setGridAxis(2, 1, true), -1);

    QCOMPARE(w.setLegendVisible(1, 1), 1);
    QVERIFY(sub.legendItem->isVisible());
    QCOMPARE(w.setLegendAlignment(1, 1, Qt::AlignLeft | Qt::AlignBottom), 1);
    QCOMPARE(sub.legendItem->alignment(), Qt::AlignLeft | Qt::AlignBottom);
    QCOMPARE(w.setLegendFont(1, 1, QFont("Courier New", 13)), 1);
    QCOMPARE(sub.legendItem->font().pointSize(), 13);
    QCOMPARE(w.setLegendBackgroundColor(1, 1, Qt::cyan), 1);
    QCOMPARE(sub.legendItem->backgroundBrush().color(), QColor(Qt::cyan));

    w.addGraph(1, 1, "g", Qt::red, solidLine, 1.0, discScatter);
    QwtPlotCurve *curve = sub.curves[0];
    QCOMPARE(w.setLegendSymbol(1, 1, "g", legendLine), 1);
    // The short form must undo the line-only setting just made and show line and symbol together.
    // That is why legendLine is set first.
    QCOMPARE(w.setLegendSymbol(1, 1, "g"), 1);
    QVERIFY(curve->testLegendAttribute(QwtPlotCurve::LegendShowLine));
    QVERIFY(curve->testLegendAttribute(QwtPlotCurve::LegendShowSymbol));
    QCOMPARE(w.setLegendSymbol(1, 1, "h", legendLine), -1);
    QCOMPARE(w.setLegendEntryVisible(1, 1, "g"), 1);
    // The entry of a curve and the legend as a whole are separate switches: this attribute belongs
    // to the curve, setLegendVisible() acts on the legend item.
    QVERIFY(curve->testItemAttribute(QwtPlotItem::Legend));
    QCOMPARE(w.setLegendEntryVisible(1, 1, "g", false), 1);
    QVERIFY(!curve->testItemAttribute(QwtPlotItem::Legend));
    QCOMPARE(w.setLegendEntryVisible(1, 1, "h"), -1);
    QCOMPARE(w.setLegendVisible(1, 1, false), 1);
    QVERIFY(!sub.legendItem->isVisible());
}

void TestPlotFrame::getAxesFollowsReplot()
{
    plottingWidget w(1, 1);
    plotAxes_t axes;
    // A new subplot reports 0 to 1000, the range a Qwt axis starts with.
    QCOMPARE(w.getAxes(1, 1, &axes), 1);
    QCOMPARE(axes.xMin, 0.0);
    QCOMPARE(axes.xMax, 1000.0);
    QCOMPARE(axes.yMax, 1000.0);
    // getAxes() hands out values noted at the last replot of the subplot. A new scale therefore
    // stays invisible to callers until replot(1, 1) has run.
    w.setXAxisScale(1, 1, fixedAxis, 0, 50);
    QCOMPARE(w.getAxes(1, 1, &axes), 1);
    QCOMPARE(axes.xMax, 1000.0);  // not seen before the next replot
    w.replot(1, 1);
    QCOMPARE(w.getAxes(1, 1, &axes), 1);
    QCOMPARE(axes.xMin, 0.0);
    QCOMPARE(axes.xMax, 50.0);
    w.setXAxisScale(1, 1, autoScaleAxis);
    w.addGraph(1, 1, "g");
    w.addData(1, 1, "g", QVector<double>{-3, 7}, QVector<double>{1, 2});
    w.replot(1, 1);
    QCOMPARE(w.getAxes(1, 1, &axes), 1);
    // Auto scaling rounds outwards to tick positions, so the test asks only that the data lie
    // inside. xMax below 50 proves that the earlier fixed range is gone.
    QVERIFY(axes.xMin <= -3 && axes.xMax >= 7 && axes.xMax < 50);
    QVERIFY(axes.yMin <= 1 && axes.yMax >= 2);
    QCOMPARE(w.getAxes(1, 2, &axes), -1);
}

void TestPlotFrame::backgrounds()
{
    PlotHost host(1, 1);
    // A grid line could run through the pixel that is sampled below.
    host->setGridAxis(1, 1, false);
    // Takes a new image of the canvas at each call, so the colour belongs to the latest replot.
    // The argument is the height as a fraction, 0 at the top.
    const auto middle = [&](double fy = 0.5) {
        const QImage image = host.canvasImage();
        return image.pixelColor(image.width() / 2, int(image.height() * fy));
    };
    QCOMPARE(host->setBackgroundColor(1, 1, QColor(10, 200, 30)), 1);
    host->replot(1, 1);
    QCOMPARE(middle(), QColor(10, 200, 30));

    QLinearGradient gradient(0, 0, 0, 1);
    // In this mode the points (0, 0) and (0, 1) span the painted area from top to bottom, whatever
    // its size in pixels. At 5 % of the height red is about 0.95 * 255 = 242 and blue about 13,
    // which leaves room for the limits 200 and 60 below.
    gradient.setCoordinateMode(QGradient::StretchToDeviceMode);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    QCOMPARE(host->setBackgroundColorGradient(1, 1, gradient), 1);
    host->replot(1, 1);
    QVERIFY(middle(0.05).red() > 200 && middle(0.05).blue() < 60);
    QVERIFY(middle(0.95).blue() > 200 && middle(0.95).red() < 60);

    // One plain colour, so the sampled pixel is the same whether the image is repeated or
    // stretched.
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(250, 0, 250));
    QCOMPARE(host->setBackgroundImage(1, 1, &tile), 1);
    host->replot(1, 1);
    QCOMPARE(middle(), QColor(250, 0, 250));

    QCOMPARE(host->setBackroundTransparent(1, 1), 1);
    host->replot(1, 1);
    // Transparent here means the look of an untouched canvas. That colour depends on the style and
    // palette of the system, so it is read from a fresh canvas and not written down as a number.
    const QwtPlotCanvas pristine;
    QCOMPARE(host.canvas()->palette().color(QPalette::Window), pristine.palette().color(QPalette::Window));
    QCOMPARE(middle(), pristine.palette().color(QPalette::Window));
    QVERIFY(middle() != QColor(Qt::white));
    QCOMPARE(host->setBackgroundColor(0, 1, Qt::red), -1);
    QCOMPARE(host->setBackroundTransparent(1, 2), -1);
}

void TestPlotFrame::stubsAndNullPointers()
{
    plottingWidget w(1, 1);
    // Row and column 99 do not exist, yet these slots answer 1: they do not check their position
    // as the others do.
    const int results[] = {
        w.setAxis2Visible(99, 99),      w.setXaxis2Visible(99, 99),     w.setYaxis2Visible(99, 99, true),
        w.setTickLabelsXaxis(99, 99),   w.setTickLabelsYaxis(99, 99),   w.setTickStepXaxis(99, 99, 1.0),
        w.setTickStepYaxis(99, 99, 1),  w.setTickStepXaxis2(99, 99, 1), w.setTickStepYaxis2(99, 99, 1),
        w.setAutoTickStepXaxis(99, 99), w.setAutoTickStepYaxis(99, 99), w.setAxisNumberPrecision(99, 99, 3),
        w.setXAxisNumberFormat(99, 99, 3), w.setYAxisNumberFormat(99, 99, 3), w.removeDataBefore(99, 99, 0)};
    for (int result : results)
        QCOMPARE(result, 1);
    QCOMPARE(w.getAxes(1, 1, nullptr), -1);
    // A copy of the brush, so the comparison below shows that the refused call left the background
    // alone.
    const QBrush before = w.plots[0]->canvasBackground();
    QCOMPARE(w.setBackgroundImage(1, 1, nullptr), -1);
    QCOMPARE(w.plots[0]->canvasBackground(), before);
}

void TestPlotFrame::slotInterfaceSize()
{
    const QMetaObject &meta = plottingWidget::staticMetaObject;
    // Subtracting the offset leaves out what QObject and QWidget bring. moc counts signals, slots
    // and one more entry for each default argument, so a slot with two defaults counts three
    // times. Adding a default changes this number just as adding a slot does.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 221);
    int signalCount = 0;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        signalCount += meta.method(i).methodType() == QMetaMethod::Signal ? 1 : 0;
    QCOMPARE(signalCount, 3);
    QCOMPARE(QByteArray(meta.className()), QByteArray("plottingWidget"));
}

ORQ_REGISTER_TEST(TestPlotFrame)
#include "test_frame.moc"
