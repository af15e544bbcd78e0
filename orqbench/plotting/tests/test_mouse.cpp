// Mouse and keys on the subplots: the measurement mode, clicked positions,
// nearest graph points, axis selection for wheel and panner, drag zoom.
#include "plothost.h"

#include "myzoomer.h"
#include "testregistry.h"

#include <QSignalSpy>

#include <qwt_plot_curve.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_textlabel.h>
#include <qwt_scale_widget.h>

namespace {

// Drives the subplots with synthetic key and mouse events and checks what comes back, as signals
// caught by QSignalSpy or as changed state in subPlot_t and the Qwt items. Events go to a canvas
// or to a scale widget, since the receiving widget decides what a click means. PlotHost turns plot
// coordinates into canvas pixels, so a test sets its scales before it asks for a pixel. One key
// turns measuring on and off, and what measuring adds to the plot is named by this constant, with
// a suffix for the texts and the label.
const QString measureGraph = "_0x_BEEFDEAD_____";

// Names and markers are kept in parallel lists, so the position of the name finds the marker. A
// missing name gives null, and the tests use the result unchecked, so call it only while measuring
// is on.
QwtPlotMarker *itemText(const PlotHost &host, const QString &name)
{
    const int i = host.sub().itemTextNames.indexOf(name);
    return i < 0 ? nullptr : host.sub().itemTexts.at(i);
}

// Takes plot coordinates and a one-based cell. toCanvas must get the same cell as canvas, since
// each plot has its own scales.
void rightClick(const PlotHost &host, double x, double y, int row = 1, int col = 1)
{
    QTest::mouseClick(host.canvas(row, col), Qt::RightButton, Qt::NoModifier, host.toCanvas(x, y, row, col));
}

// Toggles the mode, so a test has to count its calls to know whether measuring is on.
void pressMeasureKey(const PlotHost &host)
{
    QTest::keyClick(host.canvas(), Qt::Key_Less);
}

// Builds the event by hand because the set of held buttons has to be given apart from the button
// that caused the event, as in a drag or with two buttons down. sendEvent returns after the event
// was handled, so it can live on the stack.
void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

class TestPlotMouse : public QObject
{
    Q_OBJECT
private slots:
    void measurementWalkThrough();
    void measurementLabelReused();
    void rightClickReportsZeroBasedCell();
    void nearestGraphPoints();
    void mouseMoveReportsPosition();
    void axisSelection_data();
    void axisSelection();
    void wheelAndPanSwitches();
    void rightDragZooms();
    void zoomSlots();
};

void TestPlotMouse::measurementWalkThrough()
{
    PlotHost host(1, 1, QSize(500, 400));
    host.alignScales(0, 0, 20);
    QSignalSpy coordinates(host.widget.get(), &plottingWidget::signalSendXyCoordinates);

    pressMeasureKey(host);
    const subPlot_t &sub = host.sub();
    QVERIFY(sub.measurementMode);
    QVERIFY(sub.graphPointByClick);
    // The zoomer also selects with the right button, so it is off while right clicks set points.
    QVERIFY(!sub.zoomer->isEnabled());
    QCOMPARE(sub.graphNames, QStringList{measureGraph});
    QCOMPARE(sub.curves[0]->pen().style(), Qt::DashLine);
    QCOMPARE(sub.itemTextNames,
             (QList<QString>{"_0x_BEEFDEAD_____1", "_0x_BEEFDEAD_____2", "_0x_BEEFDEAD_____3"}));
    QCOMPARE(sub.textLabelNames, QList<QString>{"_0x_BEEFDEAD_____Label"});
    QCOMPARE(sub.textLabels[0]->text().text(), QString("Measurement Mode Active"));
    QVERIFY(sub.textLabels[0]->isVisible());

    struct Step {
        double x, y;
        QPointF line1, line2;  // the measured line after the click
        const char *text1, *text2, *distance;
        QPointF middle;
    };
    // At most two points are kept. The first click gives one point and no distance. The second
    // measures from (1, 2) to (4, 6), the root of 9 + 16, which is 5, and puts the text at the
    // middle, (2.5, 4). The third drops the oldest point and measures from (4, 6) to (4, 10).
    const Step steps[] = {
        {1, 2, {1, 2}, {}, "x: 1.00\ny: 2.00", "", "", {}},
        {4, 6, {1, 2}, {4, 6}, "x: 1.00\ny: 2.00", "x: 4.00\ny: 6.00", "Distance: 5.00", {2.5, 4}},
        {4, 10, {4, 6}, {4, 10}, "x: 4.00\ny: 6.00", "x: 4.00\ny: 10.00", "Distance: 4.00 m", {4, 8}},
    };
    for (const Step &step : steps) {
        rightClick(host, step.x, step.y);
        QVector<double> xs, ys;
        QCOMPARE(host->getGraphData(1, 1, measureGraph, &xs, &ys), 1);
        QVector<double> wantX{step.line1.x()}, wantY{step.line1.y()};
        // An empty text2 marks the step that has only one point so far.
        if (step.text2[0]) {
            wantX << step.line2.x();
            wantY << step.line2.y();
        }
        QCOMPARE(xs, wantX);
        QCOMPARE(ys, wantY);
        QCOMPARE(itemText(host, "_0x_BEEFDEAD_____1")->label().text(), QString(step.text1));
        QCOMPARE(itemText(host, "_0x_BEEFDEAD_____1")->value(), step.line1);
        if (step.text2[0]) {
            QCOMPARE(itemText(host, "_0x_BEEFDEAD_____2")->label().text(), QString(step.text2));
            QCOMPARE(itemText(host, "_0x_BEEFDEAD_____3")->label().text(), QString(step.distance));
            QCOMPARE(itemText(host, "_0x_BEEFDEAD_____3")->value(), step.middle);
        }
        // Drawn at once: the clicked point carries the graph's symbol.
        QVERIFY(colourNear(host.canvasImage(), host.toCanvas(step.x, step.y), Qt::black, 5, 120));
    }
    // The three right clicks above set points and must not have been reported as coordinates too.
    QCOMPARE(coordinates.count(), 0);
    QCOMPARE(itemText(host, "_0x_BEEFDEAD_____2")->labelAlignment(), Qt::AlignRight);

    // The second press removes the graph and the three texts but only hides the label, which stays
    // in textLabels for the next time.
    pressMeasureKey(host);
    QVERIFY(!sub.measurementMode);
    QVERIFY(!sub.graphPointByClick);
    QVERIFY(sub.zoomer->isEnabled());
    QVERIFY(sub.graphNames.isEmpty());
    QVERIFY(sub.itemTextNames.isEmpty());
    QVERIFY(!sub.textLabels[0]->isVisible());
    rightClick(host, 3, 3);
    QCOMPARE(coordinates.count(), 1);
    QCOMPARE(coordinates[0][0].toInt(), 0);
    QCOMPARE(coordinates[0][1].toInt(), 0);
    QCOMPARE(coordinates[0][2].toDouble(), 3.0);
    QCOMPARE(coordinates[0][3].toDouble(), 3.0);
}

void TestPlotMouse::measurementLabelReused()
{
    PlotHost host(1, 1);
    // An even number of presses ends with the mode off. The items attached to the plot are counted
    // as well as textLabels, so a label created anew and left behind on the plot would be noticed.
    for (int i = 0; i < 50; ++i)
        pressMeasureKey(host);
    QCOMPARE(host.plot()->itemList(QwtPlotItem::Rtti_PlotTextLabel).size(), 1);
    QCOMPARE(host.sub().textLabels.size(), 1);
    pressMeasureKey(host);
    QVERIFY(host.sub().textLabels[0]->isVisible());
    QCOMPARE(host.sub().itemTexts.size(), 3);
    // Other keys and keys elsewhere go on unhandled.
    QTest::keyClick(host.canvas(), Qt::Key_Greater);
    QTest::keyClick(host.plot()->axisWidget(QwtPlot::xBottom), Qt::Key_Less);
    QVERIFY(host.sub().measurementMode);
}

void TestPlotMouse::rightClickReportsZeroBasedCell()
{
    PlotHost host(2, 3, QSize(900, 600));
    QSignalSpy spy(host.widget.get(), &plottingWidget::signalSendXyCoordinates);
    // The click is at a raw pixel, so the expected position comes from invTransform of the same
    // plot. Cell (2, 3) is reported as 1 and 2, although calls to the widget count from 1.
    QTest::mouseClick(host.canvas(2, 3), Qt::RightButton, Qt::NoModifier, QPoint(40, 30));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toInt(), 1);
    QCOMPARE(spy[0][1].toInt(), 2);
    QCOMPARE(spy[0][2].toDouble(), host.plot(2, 3)->invTransform(QwtPlot::xBottom, 40));
    QCOMPARE(spy[0][3].toDouble(), host.plot(2, 3)->invTransform(QwtPlot::yLeft, 30));
    // A right press with another button held is no right click.
    QTest::mousePress(host.canvas(2, 3), Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    sendMouse(host.canvas(2, 3), QEvent::MouseButtonPress, QPoint(40, 30), Qt::RightButton,
              Qt::LeftButton | Qt::RightButton);
    QCOMPARE(spy.count(), 1);
}

void TestPlotMouse::nearestGraphPoints()
{
    PlotHost host(1, 1, QSize(500, 400));
    host.alignScales(-1, -1, 20);
    host->addGraph(1, 1, "a");
    host->addGraph(1, 1, "b");
    host->addGraph(1, 1, "c");
    // Graph b gets no data and is missing from the result. For a click at (9, 9) the nearest point
    // of a is (10, 10), the root of 2 away, while the points of c are 1 away, so (8, 9) is
    // reported.
    host->addData(1, 1, "a", QVector<double>{0, 10}, QVector<double>{0, 10});
    // Equal distances: the earlier point stays.
    host->addData(1, 1, "c", QVector<double>{8, 10, 8}, QVector<double>{9, 9, 9});
    QSignalSpy spy(host.widget.get(), &plottingWidget::signalSendXyPointsFromGraph);
    QTest::mouseClick(host.canvas(), Qt::LeftButton, Qt::NoModifier, host.toCanvas(9, 9));
    QCOMPARE(spy.count(), 0);  // off by default
    QCOMPARE(host->setXyGraphPointByMouseClickEnable(1, 1, true), 1);
    QTest::mouseClick(host.canvas(), Qt::LeftButton, Qt::NoModifier, host.toCanvas(9, 9));
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> args = spy[0];
    QCOMPARE(args[0].toInt(), 0);
    QCOMPARE(args[1].toInt(), 0);
    // The lists run in parallel: entry i of the x values, y values, distances and names belongs to
    // the same graph.
    QCOMPARE(args[2].value<QVector<double>>(), (QVector<double>{10, 8}));
    QCOMPARE(args[3].value<QVector<double>>(), (QVector<double>{10, 9}));
    const QVector<double> distance = args[4].value<QVector<double>>();
    QCOMPARE(distance.size(), 2);
    QCOMPARE(distance[0], std::sqrt(2.0));
    QCOMPARE(distance[1], 1.0);
    QCOMPARE(args[5].toStringList(), (QStringList{"a", "c"}));
    QCOMPARE(args[6].toDouble(), 9.0);
    QCOMPARE(args[7].toDouble(), 9.0);
    // Passing false here also clears graphPointByClick, which the other slot had set above.
    QCOMPARE(host->setXyCoordinatesByMouseClickEnable(1, 1, false), 1);
    QVERIFY(!host.sub().graphPointByClick);
    QCOMPARE(host->setXyCoordinatesByMouseClickEnable(2, 1, true), -1);
}

void TestPlotMouse::mouseMoveReportsPosition()
{
    PlotHost host(1, 1, QSize(500, 400));
    host.alignScales(0, 0, 20);
    QSignalSpy spy(host.widget.get(), &plottingWidget::signalMouseMove);
    // Without mouse tracking, Qt delivers moves only while a button is held.
    sendMouse(host.canvas(), QEvent::MouseMove, host.toCanvas(2.5, 3), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toDouble(), 2.5);
    QCOMPARE(spy[0][1].toDouble(), 3.0);
}

void TestPlotMouse::axisSelection_data()
{
    // Clicks on the axes, then the selection and the switches of both
    // wheel and panner (x, y).
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<bool>("xSelected");
    QTest::addColumn<bool>("ySelected");
    QTest::addColumn<bool>("xSwitch");
    QTest::addColumn<bool>("ySwitch");
    // With nothing selected both axes react. A selected axis is the only one that does, a click on
    // the other moves the selection, and a second click on the selected axis clears it, so xyy
    // goes from x to y to none.
    QTest::newRow("none") << "" << false << false << true << true;
    QTest::newRow("x") << "x" << true << false << true << false;
    QTest::newRow("x then y") << "xy" << false << true << false << true;
    QTest::newRow("x y y") << "xyy" << false << false << true << true;
    QTest::newRow("x x") << "xx" << false << false << true << true;
    QTest::newRow("y x") << "yx" << true << false << true << false;
}

void TestPlotMouse::axisSelection()
{
    QFETCH(QString, clicks);
    QFETCH(bool, xSelected);
    QFETCH(bool, ySelected);
    QFETCH(bool, xSwitch);
    QFETCH(bool, ySwitch);
    PlotHost host(1, 1);
    QwtScaleWidget *xScale = host.plot()->axisWidget(QwtPlot::xBottom);
    QwtScaleWidget *yScale = host.plot()->axisWidget(QwtPlot::yLeft);
    for (QChar c : clicks)
        QTest::mouseClick(c == 'x' ? xScale : yScale, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    const subPlot_t &sub = host.sub();
    QCOMPARE(sub.xAxisSelected, xSelected);
    QCOMPARE(sub.yAxisSelected, ySelected);
    QCOMPARE(sub.magnifier->isAxisEnabled(QwtPlot::xBottom), xSwitch);
    QCOMPARE(sub.magnifier->isAxisEnabled(QwtPlot::yLeft), ySwitch);
    QCOMPARE(sub.panner->isAxisEnabled(QwtPlot::xBottom), xSwitch);
    QCOMPARE(sub.panner->isAxisEnabled(QwtPlot::yLeft), ySwitch);
    QCOMPARE(xScale->font().weight(), xSelected ? int(QFont::Bold) : int(QFont::Normal));
    // A click colours both scales, the unselected one black. Before the first click they have
    // their default palette, which need not be black.
    if (clicks.isEmpty())
        return;
    // Inactive is read here and Disabled below, so setting the colour for the active group alone
    // would not do.
    QCOMPARE(yScale->palette().color(QPalette::Inactive, QPalette::WindowText),
             ySelected ? QColor(Qt::blue) : QColor(Qt::black));
    QCOMPARE(xScale->palette().color(QPalette::Disabled, QPalette::Text),
             xSelected ? QColor(Qt::blue) : QColor(Qt::black));
    QCOMPARE(xScale->title().color(), xSelected ? QColor(Qt::blue) : QColor(Qt::black));
}

void TestPlotMouse::wheelAndPanSwitches()
{
    PlotHost host(1, 1);
    const subPlot_t &sub = host.sub();
    QwtScaleWidget *xScale = host.plot()->axisWidget(QwtPlot::xBottom);
    struct Case {
        int type;
        bool active, wheelX, wheelY, wheelZoom;
    };
    // The rows build on each other, so their order matters. The first two switch x and then y off,
    // yet wheelZoomEnabled stays true; it goes false only in the row that has type 4 and active
    // false. The last row, with type 2, expects both axes on again although active is false.
    const Case cases[] = {
        {0, false, false, true, true}, {1, false, false, false, true}, {4, true, true, true, true},
        {1, false, true, false, true}, {4, false, false, false, false}, {2, false, true, true, true},
    };
    for (const Case &c : cases) {
        QCOMPARE(host->changePlotZoomingByWheel(1, 1, axisType_t(c.type), c.active), 1);
        QCOMPARE(sub.magnifier->isAxisEnabled(QwtPlot::xBottom), c.wheelX);
        QCOMPARE(sub.magnifier->isAxisEnabled(QwtPlot::yLeft), c.wheelY);
        QCOMPARE(sub.wheelZoomEnabled, c.wheelZoom);
    }
    host->changePlotZoomingByWheel(1, 1, bothAxesType, false);
    QTest::mouseClick(xScale, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!sub.xAxisSelected);  // no selection while wheel zoom is off

    // The first row expects y to be on for the panner just after the wheel was turned off for both
    // axes, so the two sets of switches must not affect each other.
    for (const Case &c : cases) {
        QCOMPARE(host->changePlotMoving(1, 1, axisType_t(c.type), c.active), 1);
        QCOMPARE(sub.panner->isAxisEnabled(QwtPlot::xBottom), c.wheelX);
        QCOMPARE(sub.panner->isAxisEnabled(QwtPlot::yLeft), c.wheelY);
    }
    QCOMPARE(host->changePlotZoomingByWheel(0, 1, xAxisType, true), -1);
    QCOMPARE(host->changePlotMoving(1, 2, xAxisType, true), -1);
}

void TestPlotMouse::rightDragZooms()
{
    PlotHost host(1, 1, QSize(500, 400));
    host.alignScales(0, 0, 20);
    QWidget *canvas = host.canvas();
    // The drag goes from the top left to the bottom right, so y falls from 8 to 3, while the new
    // scale must still run from 3 up to 8.
    const QPoint from = host.toCanvas(2, 8), to = host.toCanvas(6, 3);
    sendMouse(canvas, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    // At i = 5 the position is exactly the end point, however the steps before it were rounded.
    for (int i = 1; i <= 5; ++i)
        sendMouse(canvas, QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::RightButton);
    sendMouse(canvas, QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
    const QwtScaleDiv x = host.plot()->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv y = host.plot()->axisScaleDiv(QwtPlot::yLeft);
    QCOMPARE(x.lowerBound(), 2.0);
    QCOMPARE(x.upperBound(), 6.0);
    QCOMPARE(y.lowerBound(), 3.0);
    QCOMPARE(y.upperBound(), 8.0);
    // Index 0 is the zoom base, so 1 means the drag put one rectangle on the stack.
    QCOMPARE(host.sub().zoomer->zoomRectIndex(), 1u);
}

void TestPlotMouse::zoomSlots()
{
    PlotHost host(1, 1);
    MyZoomer *zoomer = host.sub().zoomer;
    QCOMPARE(host->changeZoomingByMouse(1, 1, false), 1);
    QVERIFY(!zoomer->isEnabled());
    // Both slots switch the same zoomer, so this one turns on what the other turned off.
    QCOMPARE(host->setZoomingOnRightMouseEnable(1, 1, true), 1);
    QVERIFY(zoomer->isEnabled());
    QCOMPARE(host->setZoomingOnRightMouseEnable(2, 2, true), -1);
    QCOMPARE(host->setDefaultZoomingRange(1, 1, -5, 5, 100, 200), 1);
    QCOMPARE(zoomer->zoomBase(), QRectF(QPointF(-5, 100), QPointF(5, 200)));
    QCOMPARE(host.plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 5.0);
    host.plot()->setAxisScale(QwtPlot::yLeft, 0, 1);
    // Without numbers the base comes from the axes. As auto replot is off, the scale set just
    // before is still pending, and the slot has to bring the axes up to date to arrive at 0 to 1
    // for y; x keeps -5 to 5.
    QCOMPARE(host->setDefaultZoomingRange(1, 1), 1);
    QCOMPARE(zoomer->zoomBase(), QRectF(QPointF(-5, 0), QPointF(5, 1)));
    QCOMPARE(host->setDefaultZoomingRange(0, 0), -1);
}

ORQ_REGISTER_TEST(TestPlotMouse)
#include "test_mouse.moc"
