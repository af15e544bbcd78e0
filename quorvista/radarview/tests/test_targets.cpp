// Targets handed to the view appear as circles sized by power and coloured
// by velocity at the place their range and azimuth give, or not at all.
#include "viewhost.h"

#include "pixelmath.h"
#include "testregistry.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {

const float nanF = std::numeric_limits<float>::quiet_NaN();
const float infF = std::numeric_limits<float>::infinity();
const QRgb grey = qRgb(247, 247, 247);

struct Expected {
    int left, top, diameter;
    double X, Y;
};

// Where the view must draw a target: centre X, Y in label pixels and the
// circle's box, from the sensor position, zoom and scale.
Expected expectedCircle(const swplot &view, float range, float azimuth, double pointSize)
{
    const float x = float(range * std::sin(azimuth * M_PI / 180.0));
    const float y = float(range * std::cos(azimuth * M_PI / 180.0));
    Expected e;
    e.X = view.zoom * (double(x) / view.metersPerPixel + view.sensorPos.x() + 1);
    e.Y = view.zoom * (view.sensorPos.y() + 1 - double(y) / view.metersPerPixel);
    const double s = pointSize * view.pointSizeFactor * view.zoom;
    e.left = int(e.X - 0.25 * s);
    e.top = int(e.Y - 0.25 * s);
    e.diameter = int(0.5 * s);
    return e;
}

// Puts the sensor so that a target at (range, azimuth) lands at label (cx, cy).
void aimAt(swplot &view, float range, float azimuth, double cx, double cy)
{
    const bool finite = std::isfinite(range) && std::isfinite(azimuth);
    const float x = finite ? float(range * std::sin(azimuth * M_PI / 180.0)) : 0;
    const float y = finite ? float(range * std::cos(azimuth * M_PI / 180.0)) : 0;
    view.sensorPos = QPointF(cx / view.zoom - double(x) / view.metersPerPixel - 1,
                             cy / view.zoom + double(y) / view.metersPerPixel - 1);
}

} // namespace

class TestRadarTargets : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ViewHost> host;

    QImage drawFrame(QList<targetList_kt> targets)
    {
        host->view->drawTargets(&targets);
        host->view->refreshPlot();
        return host->shown();
    }

    void prepare(float zoom)
    {
        host.reset(new ViewHost(QSize(606, 406)));
        swplot &view = *host->view;
        view.showSensorLayer = false; // only targets on the light grey
        view.zoom = zoom;
        view.pointSizeFactor = 4.0 / zoom; // 4 px per point-size unit
        // A negative range would land below the sensor here unless it is refused.
        view.slotDistanceYMin(-1000);
    }

private slots:
    void targets_data();
    void targets();
    void extremeZoom_data() { targets_data(); }
    void extremeZoom();
    void pointStyle();
    void history();
    void hideSwitches();
};

void TestRadarTargets::targets_data()
{
    QTest::addColumn<float>("range");
    QTest::addColumn<float>("azimuth");
    QTest::addColumn<float>("velocity");
    QTest::addColumn<float>("power");
    QTest::addColumn<QString>("fill");      // empty: nothing drawn
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("whiteText");

    // Speed classes and the static band [0, 0.01]; green above 0, red at or below.
    QTest::newRow("static 0.005") << 10.f << 0.f << 0.005f << 23.6f << "#000000" << 44 << true;
    QTest::newRow("static 0") << 10.f << 0.f << 0.f << 23.6f << "#000000" << 44 << true;
    QTest::newRow("static edge 0.01") << 10.f << 0.f << 0.01f << 23.6f << "#000000" << 44 << true;
    QTest::newRow("moving 0.02") << 10.f << 0.f << 0.02f << 23.6f << "#144600" << 44 << true;
    QTest::newRow("0.5 class 0") << 10.f << 0.f << 0.5f << 23.6f << "#144600" << 44 << true;
    QTest::newRow("0.51 class 1") << 10.f << 0.f << 0.51f << 23.6f << "#147200" << 44 << true;
    QTest::newRow("-1.5 class 2") << 10.f << 0.f << -1.5f << 23.6f << "#BF0000" << 44 << true;
    QTest::newRow("1.9 class 3") << 10.f << 0.f << 1.9f << 23.6f << "#42D600" << 44 << true;
    QTest::newRow("2.5 class 4 white") << 10.f << 0.f << 2.5f << 23.6f << "#67EF30" << 44 << true;
    QTest::newRow("-2.7 class 5 black") << 10.f << 0.f << -2.7f << 23.6f << "#FF5020" << 44 << false;
    QTest::newRow("3 class 5") << 10.f << 0.f << 3.f << 23.6f << "#80EF40" << 44 << false;
    QTest::newRow("3.1 class 6") << 10.f << 0.f << 3.1f << 23.6f << "#A0EF60" << 44 << false;
    QTest::newRow("-40 class 6") << 10.f << 0.f << -40.f << 23.6f << "#FF6030" << 44 << false;
    QTest::newRow("NaN velocity") << 10.f << 0.f << nanF << 23.6f << "#FF6030" << 44 << true;
    QTest::newRow("+inf velocity") << 10.f << 0.f << infF << 23.6f << "#A0EF60" << 44 << false;
    QTest::newRow("-inf velocity") << 10.f << 0.f << -infF << 23.6f << "#FF6030" << 44 << false;

    // Power classes: a boundary belongs to the lower class.
    QTest::newRow("-inf dB") << 10.f << 0.f << 1.f << -infF << "#147200" << 28 << true;
    QTest::newRow("-45.5 dB") << 10.f << 0.f << 1.f << -45.5f << "#147200" << 28 << true;
    QTest::newRow("-45 dB") << 10.f << 0.f << 1.f << -45.f << "#147200" << 29 << true;
    QTest::newRow("-25 dB") << 10.f << 0.f << 1.f << -25.f << "#147200" << 29 << true;
    QTest::newRow("0 dB") << 10.f << 0.f << 1.f << 0.f << "#147200" << 30 << true;
    QTest::newRow("0.4 dB") << 10.f << 0.f << 1.f << 0.4f << "#147200" << 31 << true;
    QTest::newRow("5 dB") << 10.f << 0.f << 1.f << 5.f << "#147200" << 34 << true;
    QTest::newRow("30 dB") << 10.f << 0.f << 1.f << 30.f << "#147200" << 46 << true;
    QTest::newRow("60 dB") << 10.f << 0.f << 1.f << 60.f << "#147200" << 53 << true;
    QTest::newRow("60.5 dB") << 10.f << 0.f << 1.f << 60.5f << "#147200" << 54 << true;
    QTest::newRow("200 dB") << 10.f << 0.f << 1.f << 200.f << "#147200" << 54 << true;
    QTest::newRow("+inf dB") << 10.f << 0.f << 1.f << infF << "#147200" << 54 << true;
    QTest::newRow("NaN dB") << 10.f << 0.f << 1.f << nanF << "#147200" << 54 << true;

    // The accepted window: +/-70 degrees, y up to 500 m, x within +/-120 m.
    QTest::newRow("70 deg") << 10.f << 70.f << 1.f << 23.6f << "#147200" << 44 << true;
    QTest::newRow("-70 deg") << 10.f << -70.f << 1.f << 23.6f << "#147200" << 44 << true;
    QTest::newRow("70.5 deg") << 10.f << 70.5f << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("-70.5 deg") << 10.f << -70.5f << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("500 m") << 500.f << 0.f << 1.f << 23.6f << "#147200" << 44 << true;
    QTest::newRow("500.1 m") << 500.1f << 0.f << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("600 m") << 600.f << 0.f << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("x beyond 120 m") << 130.f << 70.f << 1.f << 23.6f << "" << 0 << false;

    // Values from the wire that are no detection.
    QTest::newRow("NaN range") << nanF << 0.f << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("+inf range") << infF << 0.f << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("-inf range") << -infF << 0.f << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("negative range") << -10.f << 0.f << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("NaN azimuth") << 10.f << nanF << 1.f << 23.6f << "" << 0 << false;
    QTest::newRow("inf azimuth") << 10.f << infF << 1.f << 23.6f << "" << 0 << false;
}

void TestRadarTargets::targets()
{
    QFETCH(float, range);
    QFETCH(float, azimuth);
    QFETCH(float, velocity);
    QFETCH(float, power);
    QFETCH(QString, fill);
    QFETCH(int, pointSize);
    QFETCH(bool, whiteText);

    prepare(20);
    swplot &view = *host->view;
    aimAt(view, range, azimuth, 300, 200);
    const QImage empty = drawFrame({});
    const QImage image = drawFrame(oneTarget(range, azimuth, velocity, power));

    if (fill.isEmpty()) {
        QCOMPARE(image, empty);
        QVERIFY(view.targetHistory.isEmpty());
        return;
    }
    const Expected e = expectedCircle(view, range, azimuth, pointSize);
    const int cy = e.top + e.diameter / 2;
    // Left of the power text, which starts 4 px left of the centre.
    const int sampleX = e.left + e.diameter / 4;
    QCOMPARE(QColor(image.pixel(sampleX, cy)).name(), QColor(fill).name());

    // The outline's left edge fixes the size of the power class.
    int edge = -1;
    for (int x = 0; x < image.width() && edge < 0; ++x) {
        if (image.pixel(x, cy) != grey)
            edge = x;
    }
    QVERIFY2(edge == e.left, qPrintable(QString("edge %1, expected %2").arg(edge).arg(e.left)));

    // Power text: white pixels only where the text is white.
    bool anyWhite = false;
    const int baseX = int(e.X - 4), baseY = int(e.Y + 4);
    for (int y = baseY - 45; y <= baseY + 12; ++y)
        for (int x = baseX; x <= baseX + 90; ++x)
            anyWhite = anyWhite || (image.valid(x, y) && image.pixel(x, y) == qRgb(255, 255, 255));
    QCOMPARE(anyWhite, whiteText);
}

// Huge zooms put coordinates far outside int: nothing may overflow.
void TestRadarTargets::extremeZoom()
{
    QFETCH(float, range);
    QFETCH(float, azimuth);
    QFETCH(float, velocity);
    QFETCH(float, power);

    prepare(20);
    swplot &view = *host->view;
    view.zoom = 1e12f;
    view.pointSizeFactor = 1e-11;
    view.sensorPos = QPointF(1e9, -1e9);
    drawFrame(oneTarget(range, azimuth, velocity, power));
    view.pointSizeFactor = 1e20;
    const QImage image = drawFrame(oneTarget(range, azimuth, velocity, power));
    QCOMPARE(image.size(), QSize(601, 401));
}

void TestRadarTargets::pointStyle()
{
    swplot view;
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    double size = 0;
    int moving = -1;
    view.selectPointStyle(60.5f, -2.7f, &painter, &size, &moving);
    QCOMPARE(size, 54.0);
    QCOMPARE(moving, 1);
    QCOMPARE(painter.brush().color(), QColor("#FF5020"));
    // A band of [0.1, 0.2] makes 0.005 m/s a moving target of class 6.
    view.slotDefineStaticMin(0.1);
    view.slotDefineStaticMax(0.2);
    view.selectPointStyle(-25, 0.005f, &painter, &size, &moving);
    QCOMPARE(size, 29.0);
    QCOMPARE(moving, 1);
    QCOMPARE(painter.brush().color(), QColor("#A0EF60"));
    view.selectPointStyle(0, -0.15f, &painter, &size, &moving);
    QCOMPARE(moving, 0);
    QCOMPARE(painter.brush().color(), QColor("black"));
}

void TestRadarTargets::history()
{
    QList<targetList_kt> frame;
    for (int i = 0; i < 100; ++i)
        frame << targetList_kt{10, 1.0f + i, 1, 0, 0, 0};

    // Without held tracks only the last frame stays; an empty frame clears.
    prepare(6);
    const QImage untouched = drawFrame({});
    swplot &view = *host->view;
    drawFrame(frame);
    QVERIFY(drawFrame(frame) != untouched);
    QCOMPARE(view.targetHistory.size(), 100);
    QCOMPARE(drawFrame({}), untouched);
    QVERIFY(view.targetHistory.isEmpty());

    // Held tracks keep at most 5000, dropping the oldest first.
    view.slotHoldTracks(true);
    for (int n = 0; n < 50; ++n)
        drawFrame(frame);
    QCOMPARE(view.targetHistory.size(), 5000);
    drawFrame(oneTarget(42, 0, 1, 10));
    QCOMPARE(view.targetHistory.size(), 5000);
    QCOMPARE(view.targetHistory.first().y, 2.0);
    QCOMPARE(view.targetHistory.last().y, 42.0);
}

void TestRadarTargets::hideSwitches()
{
    prepare(20);
    swplot &view = *host->view;
    aimAt(view, 10, 0, 300, 200);
    const QImage empty = drawFrame({});
    const QList<targetList_kt> still = oneTarget(10, 0, 0, 20);
    const QList<targetList_kt> moving = oneTarget(10, 0, 1, 20);

    view.slotHideStaticTargets(true);
    QCOMPARE(drawFrame(still), empty);
    view.slotHideStaticTargets(false);
    view.refreshPlot();
    QCOMPARE(host->shown(), empty); // the dropped target does not come back

    view.slotHideMovingTargets(true);
    QCOMPARE(drawFrame(moving), empty);
    view.slotHideMovingTargets(false);

    // Hidden targets still fill the history; showing them draws it at once.
    const QImage shownMoving = drawFrame(moving);
    QVERIFY(shownMoving != empty);
    view.slotHideTargets(true);
    QCOMPARE(host->shown(), empty);
    drawFrame(still);
    QCOMPARE(view.targetHistory.size(), 1);
    drawFrame(moving);
    view.slotHideTargets(false);
    QCOMPARE(host->shown(), shownMoving);
}

ORQ_REGISTER_TEST(TestRadarTargets)
#include "test_targets.moc"
