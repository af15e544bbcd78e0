// Mouse events with explicit buttons sent to the real label: pan, wheel
// zoom about the pointer, the range readout and the handle drags.
#include "viewhost.h"

#include "metatypes.h"
#include "testregistry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// Drives a radar view through its label with synthetic mouse and wheel events, then checks the
// view's fields, signals and drawn pixels. Events carry label pixels, while the view keeps
// positions in image pixels, so tests multiply or divide by the zoom to get from one to the other.
// A drag is a press that may set selectedHandle, moves that act on that choice, and a release that
// clears it. Each test builds its own host, so no state passes between them. The declaration here
// lets a QVariant hold Qt::MouseButtons, which the data tables need.
Q_DECLARE_METATYPE(Qt::MouseButtons)

namespace {

// Delivers one event synchronously, so its effects can be checked on the next line. The buttons
// argument is the held state and is passed on untouched, which lets a test send a move with any
// combination of buttons.
void send(ViewHost &host, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    // Qt reports no causing button for a move. Press and release name the left button whatever is
    // held, so the pan rows differ only in the held state.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(host.label(), &event);
}

// Uses the same point as local and global position and leaves the pixel delta null, so only the
// angle delta carries the turn. Qt counts that in eighths of a degree, and 120 is one notch of a
// common wheel.
void wheel(ViewHost &host, QPointF at, QPoint angleDelta)
{
    QWheelEvent event(at, at, QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(host.label(), &event);
}

// The tolerance is absolute and inclusive, so callers with large values must scale it themselves,
// as rangeReadout does. A NaN on either side compares false and fails the check.
bool near(double a, double b, double tolerance = 1e-3)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

class TestRadarMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerQuorvistaMetaTypes(); } // float32_kt in the spies
    void editModeLabel_data();
    void editModeLabel();
    void pan_data();
    void pan();
    void rangeReadout_data();
    void rangeReadout();
    void wheelZoom_data();
    void wheelZoom();
    void backgroundHandle();
    void sensorAndAzimuthHandles();
    void referenceLineSetsScale();
    void rulerEndDrag();
    void tiedEndsNeedReach_data();
    void tiedEndsNeedReach();
    void rulerLabels_data();
    void rulerLabels();
    void rulerSlots();
};

// Besides the named modes, the rows feed the numbers 3, 6 and -1. For these the label has to be
// visible but empty; only EDIT_MODE_NONE hides it.
void TestRadarMouse::editModeLabel_data()
{
    QTest::addColumn<edit_mode_t>("mode");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << EDIT_MODE_NONE << false << "";
    QTest::newRow("background") << EDIT_MODE_BACKGROUND << true << "Edit Mode: Background";
    QTest::newRow("sensor") << EDIT_MODE_SENSOR_POSITION << true << "Edit Mode: Sensor Position";
    QTest::newRow("3") << edit_mode_t(3) << true << "";
    QTest::newRow("reference") << EDIT_MODE_REFERENCE_LENGTH << true << "Edit Mode: Reference Length";
    QTest::newRow("measure") << EDIT_MODE_MEASURE_DISTANCE << true << "Edit Mode: Measure Distance";
    QTest::newRow("6") << edit_mode_t(6) << true << "";
    QTest::newRow("-1") << edit_mode_t(-1) << true << "";
}

void TestRadarMouse::editModeLabel()
{
    QFETCH(edit_mode_t, mode);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    ViewHost host(QSize(406, 306));
    QLabel *label = host.host->findChild<QLabel *>("labelEditMode");
    // Starting from a mode with a visible, non-empty label makes the second call do real work:
    // "none" has to hide it, and mode 3 has to clear the old text rather than leave it standing.
    host.view->slotSetEditMode(EDIT_MODE_MEASURE_DISTANCE);
    host.view->slotSetEditMode(mode);
    QCOMPARE(label->isVisible(), shown);
    if (shown)
        QCOMPARE(label->text(), text);
    QCOMPARE(host.view->editMode, mode);
}

// Only the left button held alone pans, so left and right together is a negative row. Measure mode
// still pans when the press grabs no ruler end, while modes 3 and 7 do not pan even with the left
// button.
void TestRadarMouse::pan_data()
{
    QTest::addColumn<edit_mode_t>("mode");
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<bool>("pans");
    QTest::newRow("left") << EDIT_MODE_NONE << Qt::MouseButtons(Qt::LeftButton) << true;
    QTest::newRow("right") << EDIT_MODE_NONE << Qt::MouseButtons(Qt::RightButton) << false;
    QTest::newRow("left and right") << EDIT_MODE_NONE << Qt::MouseButtons(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("no button") << EDIT_MODE_NONE << Qt::MouseButtons(Qt::NoButton) << false;
    QTest::newRow("measure mode, nothing grabbed") << EDIT_MODE_MEASURE_DISTANCE << Qt::MouseButtons(Qt::LeftButton) << true;
    QTest::newRow("mode 3") << edit_mode_t(3) << Qt::MouseButtons(Qt::LeftButton) << false;
    QTest::newRow("mode 7") << edit_mode_t(7) << Qt::MouseButtons(Qt::LeftButton) << false;
}

// A pan must shift sensor, ruler and background by the same image distance, or the scene would
// come apart. The positions are copied before the drag and compared with the shifted values after
// it.
void TestRadarMouse::pan()
{
    QFETCH(edit_mode_t, mode);
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(bool, pans);
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    view.slotSetEditMode(mode);
    view.slotAddLineal();
    const QPointF sensor = view.sensorPos;
    const lineal_t ruler = view.rulers[0];
    const QPointF offset = view.backgroundOffset;

    // The new ruler lies at label y 150, so a press at y 300 is far from both its ends and grabs
    // nothing in measure mode.
    send(host, QEvent::MouseButtonPress, {300, 300}, buttons);
    send(host, QEvent::MouseMove, {330, 280}, buttons);
    // The pointer moves by (30, -20) label pixels, which has to be divided by the zoom: at zoom 6
    // the scene moves by (5, -3.33) image pixels. Rows that must not pan expect a zero shift.
    const QPointF d = pans ? QPointF(30, -20) / view.zoom : QPointF();
    QVERIFY(near(view.sensorPos.x(), sensor.x() + d.x()) && near(view.sensorPos.y(), sensor.y() + d.y()));
    QVERIFY(near(view.backgroundOffset.x(), offset.x() + d.x()) && near(view.backgroundOffset.y(), offset.y() + d.y()));
    QVERIFY(near(view.rulers[0].x1, ruler.x1 + d.x()) && near(view.rulers[0].y2, ruler.y2 + d.y()));
}

void TestRadarMouse::rangeReadout_data()
{
    QTest::addColumn<bool>("sensorSet");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::newRow("no button") << true << QPointF(100, 50) << Qt::MouseButtons(Qt::NoButton);
    QTest::newRow("right button") << true << QPointF(640, 20) << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("sensor unset") << false << QPointF(0, 0) << Qt::MouseButtons(Qt::NoButton);
}

// One move without a preceding press has to emit exactly one range, including when the right
// button is held or the sensor has no position yet.
void TestRadarMouse::rangeReadout()
{
    QFETCH(bool, sensorSet);
    QFETCH(QPointF, pointer);
    QFETCH(Qt::MouseButtons, buttons);
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    if (!sensorSet)
        view.sensorPos = QPointF(-9999, -9999);
    const QPointF sensor = view.sensorPos;
    QSignalSpy range(&view, &swplot::signalRangeStatusbar);
    send(host, QEvent::MouseMove, pointer, buttons);
    QCOMPARE(range.count(), 1);
    // The sensor's origin sits one image pixel right of and below sensorPos, so that pixel is
    // added before scaling to label coordinates.
    const QPointF origin = (sensor + QPointF(1, 1)) * view.zoom;
    // Label distance divided by the zoom gives image pixels, and 0.15 is the scale in metres per
    // image pixel.
    const double expected = std::hypot(pointer.x() - origin.x(), pointer.y() - origin.y()) * 0.15 / view.zoom;
    QVERIFY2(near(range.first().at(0).toFloat(), expected, 1e-3 * expected),
             qPrintable(QString::number(range.first().at(0).toFloat())));
    // With sensorPos at -9999 the origin is at -9998 on both axes, so the distance from (0, 0) is
    // 9998 * sqrt(2) * 0.15, about 2120.9 m. The zoom cancels out.
    if (!sensorSet)
        QVERIFY(near(expected, 2121.0, 1.0));
    QCOMPARE(view.sensorPos, sensor); // reported, not panned
}

// A step is 0.6 at zoom 2 and 6 but 0.1 at zoom 1 and 0.35. The larger of the two delta components
// decides, so (120, 10) zooms in and (60, -130) zooms out. A delta of 240 or 60 leaves the zoom
// alone yet still redraws, whereas the stop at 0.3 does not redraw.
void TestRadarMouse::wheelZoom_data()
{
    QTest::addColumn<float>("before");
    QTest::addColumn<QPoint>("angleDelta");
    QTest::addColumn<float>("after");
    QTest::addColumn<bool>("redraws");
    QTest::newRow("up at 6") << 6.0f << QPoint(0, 120) << 6.6f << true;
    QTest::newRow("up at 1") << 1.0f << QPoint(0, 120) << 1.1f << true;
    QTest::newRow("down at 1") << 1.0f << QPoint(0, -120) << 0.9f << true;
    QTest::newRow("down at 2") << 2.0f << QPoint(0, -120) << 1.4f << true;
    QTest::newRow("down at 0.35") << 0.35f << QPoint(0, -120) << 0.25f << true;
    QTest::newRow("down at 0.3 stops") << 0.3f << QPoint(0, -120) << 0.3f << false;
    QTest::newRow("two steps at once") << 2.0f << QPoint(0, 240) << 2.0f << true;
    QTest::newRow("half a step") << 2.0f << QPoint(0, 60) << 2.0f << true;
    QTest::newRow("horizontal wheel") << 2.0f << QPoint(120, 10) << 2.6f << true;
    QTest::newRow("vertical dominates") << 2.0f << QPoint(60, -130) << 1.4f << true;
}

void TestRadarMouse::wheelZoom()
{
    QFETCH(float, before);
    QFETCH(QPoint, angleDelta);
    QFETCH(float, after);
    QFETCH(bool, redraws);
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    view.zoom = before;
    view.sensorPos = QPointF(120, 90);
    // Only the difference of the counter is compared, so frames drawn while the host was set up do
    // not matter.
    const quint32 frames = view.frameCounter;
    const QPointF pointer(250, 170);
    const QPointF sensorLabel = (view.sensorPos + QPointF(1, 1)) * before;

    wheel(host, pointer, angleDelta);
    QCOMPARE(view.zoom, after);
    QCOMPARE(view.frameCounter - frames, quint32(redraws ? 1 : 0));
    // The scene point under the pointer stays under it.
    const QPointF nowLabel = (view.sensorPos + QPointF(1, 1)) * view.zoom;
    // Scaling about the pointer multiplies each point's distance from it by after / before. From 2
    // to 1.4 the factor is 0.7: the sensor at label (242, 182) lies (-8, 12) from the pointer
    // (250, 170) and must end at (244.4, 178.4).
    const QPointF expected = pointer + (sensorLabel - pointer) * (after / before);
    QVERIFY2(near(nowLabel.x(), expected.x(), 0.01) && near(nowLabel.y(), expected.y(), 0.01),
             qPrintable(QString("%1,%2 vs %3,%4").arg(nowLabel.x()).arg(nowLabel.y()).arg(expected.x()).arg(expected.y())));
}

// Follows one drag of the rotation handle from press to release, and checks the angle, the signal
// that reports it and the rebuilt pixmap.
void TestRadarMouse::backgroundHandle()
{
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    view.zoom = 2;
    *view.backgroundImage = QPixmap(100, 80);
    view.backgroundImage->fill(Qt::darkCyan);
    // With a 100 x 80 image the centre is at (100 + 50, 100 + 40) = (150, 140). Image and offset
    // are set before the mode switch because the handle position checked next depends on both.
    view.backgroundOffset = QPointF(100, 100);
    view.slotSetEditMode(EDIT_MODE_BACKGROUND);
    // With no rotation the handle stands 60 image pixels above the centre.
    QVERIFY(near(view.backgroundHandle.x(), 150) && near(view.backgroundHandle.y(), 140 - 60));
    QSignalSpy rotation(&view, &swplot::signalUpdateBackgroundRotationValue);
    // The press is 10 label pixels off on both axes, about 14 in all, and still has to count as a
    // grab.
    send(host, QEvent::MouseButtonPress, view.backgroundHandle * 2 + QPointF(10, 10), Qt::LeftButton);
    QCOMPARE(view.selectedHandle, 1);
    // The drag turns the image towards the pointer, whatever the buttons.
    send(host, QEvent::MouseMove, QPointF(150 + 60, 140) * 2, Qt::NoButton);
    QVERIFY(near(view.backgroundRotation, -90, 0.01));
    QCOMPARE(rotation.count(), 1);
    QVERIFY(near(rotation.first().at(0).toFloat(), -90, 0.01));
    // After a quarter turn the prepared pixmap has its sides swapped, which shows that the move
    // rebuilt it and did not merely store the angle.
    QCOMPARE(view.backgroundPrepared->size(), QSize(80, 100));
    send(host, QEvent::MouseButtonRelease, QPointF(300, 280), Qt::NoButton);
    QCOMPARE(view.selectedHandle, -1);
}

// Drags the sensor first and then its azimuth handle. The second part relies on the sensor having
// been dropped at (180, 170), as its pointer positions are laid out around that point.
void TestRadarMouse::sensorAndAzimuthHandles()
{
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    view.zoom = 2;
    view.sensorPos = QPointF(150, 200);
    view.slotSetEditMode(EDIT_MODE_SENSOR_POSITION);

    // Grab the sensor at its origin and drop it elsewhere.
    send(host, QEvent::MouseButtonPress, QPointF(151, 201) * 2, Qt::LeftButton);
    QCOMPARE(view.selectedHandle, 1);
    send(host, QEvent::MouseMove, QPointF(181, 171) * 2, Qt::LeftButton);
    // The origin is one pixel off sensorPos, so dropping it at (181, 171) leaves sensorPos at
    // (180, 170).
    QCOMPARE(view.sensorPos, QPointF(180, 170));
    send(host, QEvent::MouseButtonRelease, QPointF(362, 342), Qt::NoButton);

    // The azimuth handle, dragged to the right of the sensor, turns it by -90 degrees.
    QSignalSpy azimuth(&view, &swplot::signalUpdateRadarAzimuthAngle);
    send(host, QEvent::MouseButtonPress, view.azimuthHandle * 2, Qt::LeftButton);
    QCOMPARE(view.selectedHandle, 2);
    // The pointer is level with sensorPos, not with the origin one pixel lower. Measured from the
    // origin the angle would be off by about one degree, far beyond the 0.01 allowed below.
    send(host, QEvent::MouseMove, QPointF(180 + 60, 170) * 2, Qt::LeftButton);
    QVERIFY(near(view.radarAzimuth, -90, 0.01));
    QCOMPARE(azimuth.count(), 1);
    // Past the back the angle wraps: a computed 190 reads -170.
    view.backgroundRotation = 100;
    send(host, QEvent::MouseMove, QPointF(180, 170 + 60) * 2, Qt::LeftButton);
    // Straight below the sensor is 180 degrees, and the background's rotation of 100 is added: 280
    // is past the back and wraps to -80. Handle 2 is still held from the press above, so no new
    // grab is needed.
    QVERIFY(near(view.radarAzimuth, 180 + 100 - 360, 0.01));
    send(host, QEvent::MouseButtonRelease, QPointF(360, 460), Qt::NoButton);
    QCOMPARE(view.selectedHandle, -1);
}

// Dragging the reference line sets metersPerPixel, and existing rulers must take on the new scale.
// The ruler is therefore added first, with its length checked before and after.
void TestRadarMouse::referenceLineSetsScale()
{
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    view.zoom = 2;
    view.slotAddLineal(); // 100 label pixels = 50 image pixels long
    QVERIFY(near(view.rulers[0].length, 50 * 0.15));
    view.slotSetEditMode(EDIT_MODE_REFERENCE_LENGTH);

    // The first press lays a 100-label-pixel line from the pointer.
    send(host, QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
    QVERIFY(view.showReferenceLayer);
    QCOMPARE(view.referencePoints[0], 100.0f);
    QCOMPARE(view.referencePoints[2], 150.0f);
    // Laying the line must not touch the scale. Its 50 image pixels taken as 10 m would already
    // give 0.2 instead of 0.15.
    QCOMPARE(view.metersPerPixel, 0.15f);
    send(host, QEvent::MouseButtonRelease, {200, 200}, Qt::NoButton);

    // Grab P2 at its circle and pull the line to 40 image pixels: 10 m / 40.
    send(host, QEvent::MouseButtonPress, QPointF(153, 103) * 2, Qt::LeftButton);
    QCOMPARE(view.selectedHandle, 1);
    send(host, QEvent::MouseMove, QPointF(143, 103) * 2, Qt::LeftButton);
    QCOMPARE(view.metersPerPixel, 0.25f);
    QVERIFY(near(view.rulers[0].length, 50 * 0.25));

    // Ends laid on each other keep the scale instead of dividing by zero.
    send(host, QEvent::MouseMove, QPointF(103, 103) * 2, Qt::LeftButton);
    QCOMPARE(view.metersPerPixel, 0.25f);
    QVERIFY(near(view.rulers[0].length, 50 * 0.25));
}

void TestRadarMouse::rulerEndDrag()
{
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    view.zoom = 2;
    // Without the sensor layer its drawing cannot add pixels to the image that cyanNear searches.
    view.showSensorLayer = false;
    view.slotAddLineal(); // label (150, 150) to (250, 150)
    view.slotSetEditMode(EDIT_MODE_MEASURE_DISTANCE);

    // Looks for the mark of a grabbed end in a 41 x 41 pixel square, in an image taken afresh on
    // each call. Only exact cyan counts, so blended edge pixels do not match, and points outside
    // the image are skipped.
    auto cyanNear = [&host](QPoint centre) {
        const QImage image = host.shown();
        for (int y = centre.y() - 20; y <= centre.y() + 20; ++y)
            for (int x = centre.x() - 20; x <= centre.x() + 20; ++x)
                if (image.valid(x, y) && image.pixel(x, y) == qRgb(0, 255, 255))
                    return true;
        return false;
    };
    send(host, QEvent::MouseButtonPress, {245, 153}, Qt::LeftButton); // within 8 label px of end 2
    QCOMPARE(view.selectedRuler, 0);
    QCOMPARE(view.selectedHandle, 1);
    send(host, QEvent::MouseMove, {300, 200}, Qt::LeftButton);
    // The end jumps to the pointer, label (300, 200) over zoom 2, and does not keep the grab's
    // offset of (-5, 3), which would have given 152.5.
    QCOMPARE(view.rulers[0].x2, 150.0f);
    QCOMPARE(view.rulers[0].y2, 100.0f);
    // End 1 stays at image (75, 75), so the sides are 75 and 25 and the length is about 79.06 *
    // 0.15 = 11.86 m.
    QVERIFY(near(view.rulers[0].length, std::hypot(75.0, 25.0) * 0.15));
    QVERIFY(cyanNear({300, 200}));
    QVERIFY(!cyanNear({150, 150}));
    send(host, QEvent::MouseButtonRelease, {300, 200}, Qt::NoButton);
    QVERIFY(!cyanNear({300, 200}));

    // A press farther than 8 label px grabs nothing, and the move pans.
    send(host, QEvent::MouseButtonPress, {150, 165}, Qt::LeftButton);
    // The press is 15 label pixels below end 1. A value of -1 means no handle is held, the state
    // in which the pan test expects the scene to move.
    QCOMPARE(view.selectedHandle, -1);
}

// With both ends on one point neither is nearer, so a choice by comparison alone could grab a
// handle from anywhere. The far rows demand that the reach is tested too; in the near rows the tie
// goes to handle 0.
void TestRadarMouse::tiedEndsNeedReach_data()
{
    QTest::addColumn<edit_mode_t>("mode");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<int>("grabbed");
    // Both lines have their two ends at image (100, 100), label (200, 200) at zoom 2.
    QTest::newRow("ruler, far away") << EDIT_MODE_MEASURE_DISTANCE << QPointF(500, 400) << -1;
    QTest::newRow("ruler, within 8 label px") << EDIT_MODE_MEASURE_DISTANCE << QPointF(205, 203) << 0;
    QTest::newRow("reference, far away") << EDIT_MODE_REFERENCE_LENGTH << QPointF(500, 400) << -1;
    // The reference circle sits 3 image pixels off the end, at label (206, 206) here. The press is
    // about 9 pixels from the end itself but only 1 from the circle.
    QTest::newRow("reference, at the circle") << EDIT_MODE_REFERENCE_LENGTH << QPointF(207, 206) << 0;
}

void TestRadarMouse::tiedEndsNeedReach()
{
    QFETCH(edit_mode_t, mode);
    QFETCH(QPointF, press);
    QFETCH(int, grabbed);
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    view.zoom = 2;
    view.slotAddLineal();
    view.rulers[0].x1 = view.rulers[0].x2 = 100;
    view.rulers[0].y1 = view.rulers[0].y2 = 100;
    // All four coordinates become 100, so the reference line has zero length before the mode is
    // switched on.
    std::fill(std::begin(view.referencePoints), std::end(view.referencePoints), 100.0f);
    view.slotSetEditMode(mode);
    send(host, QEvent::MouseButtonPress, press, Qt::LeftButton);
    QCOMPARE(view.selectedHandle, grabbed);
}

// A new ruler is 100 label pixels long at either zoom, so its length in metres depends on the
// zoom: 100 / 6 * 0.15 = 2.50 and 100 / 0.5 * 0.15 = 30.00.
void TestRadarMouse::rulerLabels_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QString>("text");
    QTest::newRow("zoom 6") << 6.0f << "2.50 m ";
    QTest::newRow("zoom 0.5") << 0.5f << "30.00 m ";
}

void TestRadarMouse::rulerLabels()
{
    QFETCH(float, zoom);
    QFETCH(QString, text);
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    view.zoom = zoom;
    view.slotAddLineal();
    QCOMPARE(QString::number(view.rulers[0].length, 'f', 2) + " m ", text);

    // The layer shows that text beside end 1 and the number 1 beside end 2.
    QImage expected(view.rulerLayer->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QFont font;
    font.setFamily("times");
    font.setPixelSize(12);
    font.setWeight(75);
    painter.setFont(font);
    // Each text starts 8 pixels right of its end, at 150 + 8 and 250 + 8, with its baseline on the
    // line. The length uses weight 75 and the number weight 50.
    painter.drawText(QPointF(158, 150), text);
    font.setWeight(50);
    painter.setFont(font);
    painter.drawText(QPointF(258, 150), "1");
    painter.drawLine(QLineF(150, 150, 250, 150));
    painter.end();
    // QImage calls images of different formats unequal, hence the conversion to the format of the
    // expected one.
    QCOMPARE(view.rulerLayer->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

void TestRadarMouse::rulerSlots()
{
    ViewHost host(QSize(406, 306));
    swplot &view = *host.view;
    for (int i = 0; i < 5; ++i)
        view.slotAddLineal();
    QCOMPARE(view.countLineals(), 5);
    view.slotRemoveLineal(2);
    // Removing index 2 of five rulers brings the count to 2, not 4, so countLineals is not simply
    // one less after a removal. The removed slot's coordinates are zeroed as well.
    QCOMPARE(view.countLineals(), 2);
    QCOMPARE(view.rulers[2].x1, 0.0f);
    view.slotAddLineal();
    QVERIFY(view.rulers[2].used); // the gap is reused
    for (int i = 0; i < 30; ++i)
        view.slotAddLineal();
    // The view holds at most 20 rulers; further adds are ignored. Valid indices end at 19, so
    // removing 20 or 255 must leave the count as it is.
    QCOMPARE(view.countLineals(), 20);
    view.slotRemoveLineal(20);
    view.slotRemoveLineal(255);
    QCOMPARE(view.countLineals(), 20);
    // 2 * 3 - 0 * 0 = 6, twice the area of the triangle the three points span.
    QCOMPARE(swplot::crossProduct({0, 0}, {2, 0}, {0, 3}), 6.0f);
}

ORQ_REGISTER_TEST(TestRadarMouse)
#include "test_mouse.moc"
