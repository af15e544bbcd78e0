// The live plots: their set-up, one frame on every view, the time windows on
// a fake clock, the range profile's axes and mouse limits, the pointer's
// range, and the settings record that "Write to Sensor" sends.
#include "dialogseam.h"
#include "frameclock.h"
#include "metatypes.h"
#include "mainwindowhost.h"
#include "plotcurves.h"
#include "rangebinwidth.h"
#include "swplot.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QtTest>
#include <cstring>



namespace {

// One detection in the order the brace lists below use: range in m, velocity in m/s, power in dB.
// The power is a quint8, so a test value such as 200 still fits.
struct Dot {
    float range;
    float velocity;
    quint8 power;
};

// Builds a record by zeroing it and then copying the dots in, so whatever a test does not set is
// zero rather than stack garbage. The loop has no bound of its own: the caller passes at most
// ORQ7318_MAX_POINTS dots.
ORQ7318_PointCloud_kt cloudOf(const QVector<Dot> &dots)
{
    ORQ7318_PointCloud_kt cloud;
    std::memset(&cloud, 0, sizeof cloud);
    cloud.ui16_nrOfPoints = quint16(dots.size());
    for (int i = 0; i < dots.size(); ++i) {
        cloud.points[i].f32_range_m = dots[i].range;
        cloud.points[i].f32_velocity_mps = dots[i].velocity;
        cloud.points[i].ui8_power_dB = dots[i].power;
    }
    return cloud;
}

// A profile with the same level in every bin. memset can write the level directly because a bin is
// one byte wide; with wider bins the value 20 would be repeated in each byte of a bin.
ORQ7318_RangeProfile_kt flatProfile(quint8 level = 20)
{
    ORQ7318_RangeProfile_kt profile;
    std::memset(&profile, 0, sizeof profile);
    std::memset(profile.ui8_rangeProfile_dB, level, sizeof profile.ui8_rangeProfile_dB);
    return profile;
}

// Frames at chosen times; the system clock is back afterwards.
class FakeClock
{
public:
    // The lambda reads the member at each call, so a test moves time by assigning to now. It
    // captures this, which ties the source to this very object: the destructor has to remove it,
    // and a copy of the object would not be the one that is read.
    FakeClock() { FrameClock::setSource([this] { return now; }); }
    ~FakeClock() { FrameClock::setSource(nullptr); }
    // Seconds since the epoch, as the time axis uses them. At this size neighbouring doubles are
    // about 2.4e-7 apart, which is why key comparisons further down allow 1e-6.
    double now = 1.7e9;
};

// Frames as (time offset in s, point count).
using Frames = QVector<QPair<double, int>>;

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own MainWindowHost, so ranges, selections and
// plotted points do not carry over from one test or row to the next.
class TestPlots : public QObject
{
    Q_OBJECT
private slots:
    void plotSetUp();
    void frameOnEveryView();
    void timeWindows_data();
    void timeWindows();
    void systemClockKey();
    void profileBins_data();
    void profileBins();
    void pointCountBeyondTheRecord();
    void axisSelectionLimitsDragAndZoom();
    void pointerRange();
    void filterRecord_data();
    void filterRecord();
    void sendReport_data();
    void sendReport();
    void writeCarriesTheReportedScheme();
};

// Looks at the window as constructed, before any frame arrives. The two time plots share one set
// of checks driven by a small table; the range profile has its own block because it holds two
// curves and moves in both directions.
void TestPlots::plotSetUp()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    struct TimePlot {
        QCustomPlot *plot;
        QColor colour;
        const char *name, *label;
        double low, high;
    };
    for (const TimePlot &t :
         {TimePlot{ui->widgetHistogramRange, Qt::blue, "Range", "Range [m]", 0, 10},
          TimePlot{ui->widgetHistogramVelocity, Qt::red, "Velocity", "Velocity [m/s]", -20, 20}}) {
        QCOMPARE(t.plot->plottableCount(), 1);
        QCPCurve *curve = curveOf(t.plot, 0);
        QVERIFY(curve);
        QCOMPARE(curve->pen().color(), t.colour);
        QCOMPARE(curve->name(), QString::fromLatin1(t.name));
        QCOMPARE(curve->lineStyle(), QCPCurve::lsNone);
        // The 3 px disc, pre-rendered; it is drawn as ssDisc would draw it.
        QCOMPARE(curve->scatterStyle().shape(), QCPScatterStyle::ssPixmap);
        const QImage dot = curve->scatterStyle().pixmap().toImage();
        // The disc sits in the middle of a 5 x 5 pixmap: pixel (2, 2) is its centre and must have
        // the curve's colour, while the corner (0, 0) lies outside it and must be fully
        // transparent.
        QCOMPARE(dot.size(), QSize(5, 5));
        QCOMPARE(QColor(dot.pixel(2, 2)).rgb(), t.colour.rgb());
        QCOMPARE(qAlpha(dot.pixel(0, 0)), 0);
        QCOMPARE(t.plot->yAxis->label(), QString::fromLatin1(t.label));
        QCOMPARE(t.plot->xAxis->label(), QStringLiteral("Time"));
        // dynamicCast yields a null pointer if the axis has another kind of ticker. QVERIFY then
        // leaves the test before the format is read through it.
        auto ticker = t.plot->xAxis->ticker().dynamicCast<QCPAxisTickerDateTime>();
        QVERIFY(ticker);
        QCOMPARE(ticker->dateTimeFormat(), QStringLiteral("hh:mm:ss"));
        QCOMPARE(t.plot->yAxis->range(), QCPRange(t.low, t.high));
        QVERIFY(t.plot->xAxis2->visible() && t.plot->yAxis2->visible());
        QVERIFY(!t.plot->xAxis2->tickLabels());
        QCOMPARE(t.plot->axisRect()->rangeDrag(), Qt::Vertical);
        QCOMPARE(t.plot->axisRect()->rangeZoom(), Qt::Vertical);
        QCOMPARE(t.plot->interactions(), QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
    }
    // Ten-second ticks whatever the window.
    ui->widgetHistogramRange->xAxis->setRange(1.7e9, 1.7e9 + 200);
    // The tick vector is worked out during a replot, so without this call it would still belong to
    // the old range. A 200 s window at 10 s per tick gives about 20 ticks.
    ui->widgetHistogramRange->replot();
    const QVector<double> ticks = ui->widgetHistogramRange->xAxis->tickVector();
    QVERIFY(ticks.size() > 10);
    QCOMPARE(ticks[1] - ticks[0], 10.0);

    QCustomPlot *profile = ui->widgetRangeProfile;
    // The order matters to the other tests, which fetch these curves by index: 0 is the profile
    // line, 1 the detection markers.
    QCOMPARE(profile->plottableCount(), 2);
    QCPCurve *line = curveOf(profile, 0);
    QCOMPARE(line->pen().color(), QColor(Qt::blue));
    QCOMPARE(line->name(), QStringLiteral("dB"));
    QCOMPARE(line->lineStyle(), QCPCurve::lsLine);
    QCOMPARE(line->scatterStyle().shape(), QCPScatterStyle::ssCross);
    QCOMPARE(line->scatterStyle().size(), 3.0);
    QCPCurve *markers = curveOf(profile, 1);
    QCOMPARE(markers->name(), QString());
    QCOMPARE(markers->pen(), QPen(QBrush(Qt::red), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QCOMPARE(markers->lineStyle(), QCPCurve::lsNone);
    QCOMPARE(markers->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    QCOMPARE(markers->scatterStyle().size(), 10.0);
    QCOMPARE(profile->yAxis->label(), QStringLiteral("Power [dB]"));
    QCOMPARE(profile->xAxis->label(), QStringLiteral("Range [m]"));
    QCOMPARE(profile->yAxis->range(), QCPRange(0, 80));
    QCOMPARE(profile->xAxis->range(), QCPRange(0, 10));
    QCOMPARE(profile->axisRect()->rangeDrag(), Qt::Horizontal | Qt::Vertical);
    QCOMPARE(profile->axisRect()->rangeZoom(), Qt::Horizontal | Qt::Vertical);
    QCOMPARE(profile->interactions(), QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
}

// Sends one frame with two detections and follows it to the time plots, the profile and the radar
// view, then sends an empty frame to see what is cleared and what stays. The dots use values that
// a float holds exactly, so they come back unchanged as doubles.
void TestPlots::frameOnEveryView()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    FakeClock clock;
    ORQ7318_RangeProfile_kt profile = flatProfile();
    // One bin stands out from the flat level of 20. Checking bin 60 and its neighbour 61 shows
    // that levels land on their own bin and are not shifted by one.
    profile.ui8_rangeProfile_dB[60] = 77;
    w->slotPlotPointCloud(cloudOf({{3.0f, -1.5f, 200}, {5.5f, 2.0f, 40}}), profile);

    QCOMPARE(pointsOf(curveOf(ui->widgetHistogramRange, 0)), QVector<QPointF>({{clock.now, 3.0}, {clock.now, 5.5}}));
    QCOMPARE(pointsOf(curveOf(ui->widgetHistogramVelocity, 0)),
             QVector<QPointF>({{clock.now, -1.5}, {clock.now, 2.0}}));
    // An open red circle at (range, power) per detection.
    QCOMPARE(pointsOf(curveOf(ui->widgetRangeProfile, 1)), QVector<QPointF>({{3.0, 200}, {5.5, 40}}));
    const QVector<QPointF> bins = pointsOf(curveOf(ui->widgetRangeProfile, 0));
    QCOMPARE(bins.size(), 256);
    // Bin index times bin width: 60 * 0.04998752 is about 2.999 m. No sensor has been reported
    // here, so this is the width the window starts with.
    QCOMPARE(bins[60], QPointF(60 * double(0.04998752f), 77));
    QCOMPARE(bins[61].y(), 20.0);

    // On the boresight, with the power in dB.
    const QVector<plotPoint_t> &shown = w->radarView->targetHistory;
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].x, 0.0);
    QCOMPARE(shown[0].y, 3.0);
    QCOMPARE(shown[0].power, 200.0f);

    // The user's zoom of the profile stays; markers are rebuilt each frame.
    ui->widgetRangeProfile->xAxis->setRange(2, 4);
    clock.now += 0.05;
    // A frame without detections empties the markers and the radar view, but the profile line
    // keeps its 256 points because it is drawn from the profile record and not from the cloud.
    w->slotPlotPointCloud(cloudOf({}), flatProfile());
    QCOMPARE(ui->widgetRangeProfile->xAxis->range(), QCPRange(2, 4));
    QCOMPARE(curveOf(ui->widgetRangeProfile, 1)->dataCount(), 0);
    QCOMPARE(curveOf(ui->widgetRangeProfile, 0)->dataCount(), 256);
    QVERIFY(w->radarView->targetHistory.isEmpty());
}

// Frames: (time offset in s, point count). Expected: the time keys left on
// the range plot after the last frame, and the x range's width.
void TestPlots::timeWindows_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<Frames>("frames");
    QTest::addColumn<QVector<double>>("keysLeft");
    // The expected width of the x range in seconds; a negative value means that the range must
    // stay as it was before the frames.
    QTest::addColumn<double>("width");

    using F = Frames;
    // Each detection adds its own key, so three points in one frame leave the same time three
    // times.
    QTest::newRow("30 s: two columns 0.1 s apart") << 30 << F{{0, 3}, {0.1, 3}} << QVector<double>{0, 0, 0, 0.1, 0.1, 0.1} << 30.0;
    QTest::newRow("30 s: kept at exactly t + 30") << 30 << F{{0, 1}, {30, 1}} << QVector<double>{0, 30} << 30.0;
    QTest::newRow("30 s: gone with the first frame after t + 30")
        << 30 << F{{0, 1}, {30, 1}, {30.05, 1}} << QVector<double>{30, 30.05} << 30.0;
    QTest::newRow("30 s: an empty frame still drops and moves") << 30 << F{{0, 2}, {31, 0}} << QVector<double>{} << 30.0;
    // A zero-width range is refused: the axis keeps the range it had.
    QTest::newRow("0 s: only the current frame") << 0 << F{{0, 2}, {0.05, 1}} << QVector<double>{0.05} << -1.0;
}

// Plays the frames of a row at start plus their offset, then compares both time plots with the
// same expectation. Both windows are set to the same value for that reason.
void TestPlots::timeWindows()
{
    QFETCH(int, window);
    QFETCH(Frames, frames);
    QFETCH(QVector<double>, keysLeft);
    QFETCH(double, width);

    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    ui->spinBoxTimeSlotRangeVsTime->setValue(window);
    ui->spinBoxTimeSlotVelocityVsTime->setValue(window);
    // Read after the spin boxes are set, so that a change they might make to the axis is not
    // mistaken for one made by a frame.
    const QCPRange before = ui->widgetHistogramRange->xAxis->range();
    FakeClock clock;
    const double start = clock.now;
    for (const auto &frame : frames) {
        clock.now = start + frame.first;
        w->slotPlotPointCloud(cloudOf(QVector<Dot>(frame.second, Dot{4, 1, 50})), flatProfile());
    }
    for (QWidget *plot : {ui->widgetHistogramRange, ui->widgetHistogramVelocity}) {
        QVector<double> keys;
        for (const QPointF &p : pointsOf(curveOf(plot, 0)))
            keys << p.x() - start;
        // The sizes are compared first because the loop below indexes keysLeft by the position in
        // keys.
        QCOMPARE(keys.size(), keysLeft.size());
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY2(qAbs(keys[i] - keysLeft[i]) < 1e-6, qPrintable(QString::number(keys[i])));
        const QCPRange range = qobject_cast<QCustomPlot *>(plot)->xAxis->range();
        if (width < 0) {
            QCOMPARE(range, before);
        } else {
            // The axis ends 0.25 s after the last frame. With a 30 s window and a last frame at
            // 30, it runs from 0.25 to 30.25, yet the point at 0 is still held: dropping points
            // goes by their age, not by the visible range.
            QCOMPARE(range.upper, clock.now + 0.25);
            QVERIFY(qAbs(range.size() - width) < 1e-6);
        }
    }
}

// The only test that checks the key against the real clock. The key must lie between two readings
// taken around the call; the bounds are inclusive because all three can fall in the same
// millisecond.
void TestPlots::systemClockKey()
{
    MainWindowHost w;
    const double before = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    w->slotPlotPointCloud(cloudOf({{1, 1, 1}}), flatProfile());
    const double after = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    // value(0) gives a default point at x = 0 if nothing was plotted, so the check below fails
    // cleanly instead of indexing an empty vector.
    const double key = pointsOf(curveOf(w.ui()->widgetHistogramRange, 0)).value(0).x();
    QVERIFY(key >= before && key <= after);
}

void TestPlots::profileBins_data()
{
    QTest::addColumn<quint32>("product");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<float>("offset");
    QTest::addColumn<double>("lastBin");

    // The 256 bins are numbered from 0, so the last one is at 255 widths: 255 * 0.04998752 is
    // about 12.747 m, and 255 * 0.363196 in the next row about 92.615 m.
    QTest::newRow("7318/0") << 7318u << 0 << 0.0f << 255 * double(0.04998752f);
    QTest::newRow("7326/3") << 7326u << 3 << 0.0f << 255 * double(0.363196f);
    // The bin width is zero for this scheme, so all bins collapse onto the offset and the last one
    // is at 1.5 m as well.
    QTest::newRow("scheme 4: every bin at the offset") << 7318u << 4 << 1.5f << 1.5;
}

void TestPlots::profileBins()
{
    QFETCH(quint32, product);
    QFETCH(int, scheme);
    QFETCH(float, offset);
    QFETCH(double, lastBin);

    MainWindowHost w;
    // Width and offset are written straight into the window, without a connection report, so the
    // test covers only how a frame turns them into x values.
    MainWindowTestAccess::rangeBinWidth(*w) = rangeBinWidthFor(product, scheme);
    MainWindowTestAccess::rangeOffset(*w) = offset;
    w->slotPlotPointCloud(cloudOf({}), flatProfile());
    const QVector<QPointF> bins = pointsOf(curveOf(w.ui()->widgetRangeProfile, 0));
    QCOMPARE(bins.size(), 256);
    QVERIFY2(qAbs(bins.last().x() - lastBin) < 1e-4, qPrintable(QString::number(bins.last().x(), 'f', 4)));
    // Bin 0 contributes no width, so it must sit exactly on the offset.
    QCOMPARE(bins.first().x(), double(offset));
    // The check at three decimals is chosen by the start of the row's tag. The scheme 4 row also
    // uses product 7318 but its tag begins differently, so it is left out; renaming a row can
    // switch its check off silently.
    if (QByteArray(QTest::currentDataTag()).startsWith("7318"))
        QCOMPARE(QString::number(bins.last().x(), 'f', 3), QStringLiteral("12.747"));
    if (QByteArray(QTest::currentDataTag()).startsWith("7326"))
        QCOMPARE(QString::number(bins.last().x(), 'f', 3), QStringLiteral("92.615"));
}

// The record is filled to its capacity but claims 65535 points, the largest value of the 16-bit
// count. Each view must stop at 100 points instead of following the count past the array.
void TestPlots::pointCountBeyondTheRecord()
{
    MainWindowHost w;
    FakeClock clock;
    ORQ7318_PointCloud_kt cloud = cloudOf(QVector<Dot>(ORQ7318_MAX_POINTS, Dot{2, 0.5f, 60}));
    cloud.ui16_nrOfPoints = 65535;
    w->slotPlotPointCloud(cloud, flatProfile());
    QCOMPARE(curveOf(w.ui()->widgetHistogramRange, 0)->dataCount(), 100);
    QCOMPARE(curveOf(w.ui()->widgetRangeProfile, 1)->dataCount(), 100);
    QCOMPARE(w->radarView->targetHistory.size(), 100);
}

void TestPlots::axisSelectionLimitsDragAndZoom()
{
    MainWindowHost w;
    QVERIFY(w.show());
    QCustomPlot *plot = w.ui()->widgetRangeProfile;
    // Brings the layout up to date, so that the rectangle read next matches what is on screen and
    // the click positions derived from it hit their targets.
    plot->replot();
    const QRect rect = plot->axisRect()->rect();
    const QPoint inside = rect.center();
    // One pixel below the plot area, where the axis line is hit rather than the area inside.
    const QPoint onXAxis(rect.center().x(), rect.bottom() + 1);

    // Press, move and release by hand. The move event is built directly so that it reports the
    // left button as held, and sendEvent delivers it before returning. The 40 px used below are
    // well beyond what QCustomPlot takes for a click, so the release does not change the axis
    // selection.
    auto drag = [&](QPoint from, QPoint by) {
        QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &move);
        QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, from + by);
    };

    // Click the x axis line: it is selected, and a drag moves the range axis only.
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, onXAxis);
    QVERIFY(plot->xAxis->selectedParts().testFlag(QCPAxis::spAxis));
    const QCPRange x0 = plot->xAxis->range(), y0 = plot->yAxis->range();
    drag(inside, QPoint(40, 40));
    QCOMPARE(plot->axisRect()->rangeDrag(), Qt::Horizontal);
    QVERIFY(plot->xAxis->range() != x0);
    QCOMPARE(plot->yAxis->range(), y0);

    // The wheel zooms the selected axis only.
    const QCPRange x1 = plot->xAxis->range(), y1 = plot->yAxis->range();
    // An angle delta of 120 is one notch of an ordinary mouse wheel.
    QWheelEvent wheel(QPointF(inside), QPointF(plot->mapToGlobal(inside)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(plot, &wheel);
    QCOMPARE(plot->axisRect()->rangeZoom(), Qt::Horizontal);
    QVERIFY(plot->xAxis->range() != x1);
    QCOMPARE(plot->yAxis->range(), y1);

    // A click on empty plot clears the selection: both directions again.
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(!plot->xAxis->selectedParts().testFlag(QCPAxis::spAxis));
    const QCPRange x2 = plot->xAxis->range(), y2 = plot->yAxis->range();
    drag(inside, QPoint(40, 40));
    QCOMPARE(plot->axisRect()->rangeDrag(), Qt::Horizontal | Qt::Vertical);
    QVERIFY(plot->xAxis->range() != x2);
    QVERIFY(plot->yAxis->range() != y2);

    // The y axis line limits to the power axis.
    const QPoint onYAxis(rect.left() - 1, rect.center().y());
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, onYAxis);
    QVERIFY(plot->yAxis->selectedParts().testFlag(QCPAxis::spAxis));
    const QCPRange x3 = plot->xAxis->range();
    drag(inside, QPoint(40, 40));
    QCOMPARE(plot->axisRect()->rangeDrag(), Qt::Vertical);
    QCOMPARE(plot->xAxis->range(), x3);
}

// Emits the radar view's signal instead of calling a slot, so the connection to the status bar
// label is tested together with the text. 12.3456 is shown with three decimals and rounds up to
// 12.346.
void TestPlots::pointerRange()
{
    MainWindowHost w;
    emit w->radarView->signalRangeStatusbar(12.3456f);
    QCOMPARE(MainWindowTestAccess::labelLeft(*w)->text(), QStringLiteral("Mouse Pointer Range: 12.346m"));
}

void TestPlots::filterRecord_data()
{
    QTest::addColumn<double>("rangeMin");
    QTest::addColumn<double>("rangeMax");
    QTest::addColumn<double>("velocityMin");
    QTest::addColumn<double>("velocityMax");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("minMax");
    QTest::addColumn<bool>("single");
    // An index into the baud rate box; -1 stands for a typed text that is not one of its entries.
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<QVector<int>>("record"); // mm, mm, mm/s, mm/s, type, switches
    QTest::addColumn<quint32>("baud");

    // Ranges are entered in metres and sent in millimetres, so 7.25 becomes 7250. Velocities are
    // entered in mm/s already and go out unscaled.
    QTest::newRow("2.5 to 7.25 m") << 2.5 << 7.25 << -1500.0 << 15280.0 << 2 << true << false << 0
                                    << QVector<int>{2500, 7250, -1500, 15280, 2, 1, 0} << 115200u;
    // Truncating 1000.9999... would lose the millimetre.
    QTest::newRow("1.001 m rounds to 1001 mm") << 1.001 << 10.0 << -15280.0 << 0.0 << 4 << false << true << 1
                                                << QVector<int>{1001, 10000, -15280, 0, 4, 0, 1} << 1250000u;
    QTest::newRow("0 m") << 0.0 << 0.0 << 0.0 << 0.0 << 0 << true << true << 1
                          << QVector<int>{0, 0, 0, 0, 0, 1, 1} << 1250000u;
    // A text that is not in the list is sent as 1250000, not as the number typed.
    QTest::newRow("other baud text") << 0.0 << 10.0 << 0.0 << 15280.0 << 0 << false << false << -1
                                      << QVector<int>{0, 10000, 0, 15280, 0, 0, 0} << 1250000u;
}

void TestPlots::filterRecord()
{
    QFETCH(double, rangeMin);
    QFETCH(double, rangeMax);
    QFETCH(double, velocityMin);
    QFETCH(double, velocityMax);
    QFETCH(int, type);
    QFETCH(bool, minMax);
    QFETCH(bool, single);
    QFETCH(int, baudIndex);
    QFETCH(QVector<int>, record);
    QFETCH(quint32, baud);

    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    ui->doubleSpinBoxRangeFilterMin->setValue(rangeMin);
    ui->doubleSpinBoxRangeFilterMax->setValue(rangeMax);
    ui->doubleSpinBoxVelocityMin->setValue(velocityMin);
    ui->doubleSpinBoxVelocityMax->setValue(velocityMax);
    ui->comboBoxSingleTargetFilter->setCurrentIndex(type);
    ui->checkBoxMinMaxFilter->setChecked(minMax);
    ui->checkBoxSingleTargetFilter->setChecked(single);
    if (baudIndex < 0) {
        // The box has to be editable first; setEditText has no effect on one that is not.
        ui->comboBoxBaudrate->setEditable(true);
        ui->comboBoxBaudrate->setEditText(QStringLiteral("9600"));
    } else {
        ui->comboBoxBaudrate->setCurrentIndex(baudIndex);
    }
    // No connection has been reported to this window, and a disabled button ignores the click.
    ui->pushButtonSendParameter->setEnabled(true);

    QSignalSpy sent(&*w, &MainWindow::signalSendSettingsToSensor);
    QTest::mouseClick(ui->pushButtonSendParameter, Qt::LeftButton);
    QCOMPARE(sent.size(), 1);
    // The press itself locks the button. It is released again by slotReportSendSettings, which
    // sendReport tests.
    QVERIFY(!ui->pushButtonSendParameter->isEnabled());
    // A second press while the write runs does nothing.
    QTest::mouseClick(ui->pushButtonSendParameter, Qt::LeftButton);
    QCOMPARE(sent.size(), 1);

    // The signal carries the modulation scheme first, then the filter record, then the baud rate.
    const auto filter = sent[0][1].value<ORQ7318_PointCloudFilterParm_kt>();
    QCOMPARE(QVector<int>({filter.ui16_rangeMin_mm, filter.ui16_rangeMax_mm, filter.si16_velocityMin_mmps,
                           filter.si16_velocityMax_mmps, filter.ui16_singleTargetFilterType,
                           filter.ui8_minMaxFilterEnable, filter.ui8_singleTargetFilterEnable}),
             record);
    QCOMPARE(sent[0][2].value<ORQ7318_Baudrate_kt>(), baud);
    // Without a connection report the scheme is 0; writeCarriesTheReportedScheme covers the other
    // case.
    QCOMPARE(sent[0][0].value<ORQ7318_ModulationScheme_kt>(), 0u);
}

void TestPlots::sendReport_data()
{
    QTest::addColumn<int>("code");
    // The message expected; an empty text means that no dialog may appear.
    QTest::addColumn<QString>("text");
    QTest::newRow("error 257") << 257 << QStringLiteral("Can not set Parameter! Errorcode: 257");
    QTest::newRow("sensor code, signed") << -5 << QStringLiteral("Can not set Parameter! Errorcode: -5");
    QTest::newRow("success") << 0 << QString();
}

void TestPlots::sendReport()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    MainWindowHost w;
    DialogScript dialogs;
    // Puts the button in the state a press leaves it in. It must be enabled again for success and
    // for errors alike, so that the user can retry.
    w.ui()->pushButtonSendParameter->setEnabled(false);
    w->slotReportSendSettings(code);
    QVERIFY(w.ui()->pushButtonSendParameter->isEnabled());
    const QList<DialogSeam::Request> asked = dialogs.asked();
    if (text.isEmpty()) {
        QVERIFY(asked.isEmpty());
        return;
    }
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].kind, DialogSeam::Kind::Message);
    QCOMPARE(asked[0].icon, QMessageBox::Information);
    QCOMPARE(asked[0].caption, QStringLiteral("ORQ Quorvista"));
    QCOMPARE(asked[0].text, text);
    QCOMPARE(asked[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok)); // Qt's own OK
    QCOMPARE(asked[0].parent, nullptr);
}

// Over the bridge the scheme is written too: the reported one goes back.
void TestPlots::writeCarriesTheReportedScheme()
{
    MainWindowHost w;
    DialogScript dialogs;
    ORQ7318_Identification_kt identification;
    std::memset(&identification, 0, sizeof identification);
    identification.ui32_productCode = 7326;
    const ORQ7318_PointCloudFilterParm_kt filter{200, 9000, -1000, 1000, 0, 0, 0};
    // The slot is called by name. invokeMethod returns false if the name or an argument type does
    // not match its signature, which QVERIFY turns into a failure. The direct connection makes the
    // slot finish before the next line.
    QVERIFY(QMetaObject::invokeMethod(&*w, "slotReportConnection", Qt::DirectConnection,
                                      Q_ARG(ORQ7318_Identification_kt, identification), Q_ARG(ORQ7318_Result_kt, 0),
                                      Q_ARG(QString, QStringLiteral("ETH")), Q_ARG(ORQ7318_ModulationScheme_kt, 3),
                                      Q_ARG(float32_kt, 0.0f), Q_ARG(ORQ7318_PointCloudFilterParm_kt, filter),
                                      Q_ARG(interface_t, INTERFACE_ETH), Q_ARG(ORQ7318_Baudrate_kt, 1250000)));
    QSignalSpy sent(&*w, &MainWindow::signalSendSettingsToSensor);
    // Nothing here enables the button by hand, so the click only gets through because the
    // connection report has enabled it.
    w.ui()->pushButtonSendParameter->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0][0].value<ORQ7318_ModulationScheme_kt>(), 3u);
    // The same report also sets the bin width, here for product 7326 with scheme 3, so the
    // profile's range axis follows the connected sensor.
    QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), rangeBinWidthFor(7326, 3));
}

ORQ_REGISTER_TEST(TestPlots)
#include "test_plots.moc"
