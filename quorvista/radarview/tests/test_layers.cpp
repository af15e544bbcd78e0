// Layer sizes, composition and the first placement of the sensor.
#include "viewhost.h"

#include "testregistry.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// A Qt message handler is a plain function without a state of its own, so the lines go into this
// shared list.
QStringList captured;
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured << message;
}

// Collects the log lines written while it exists.
struct LogCapture {
    // Handed back to Qt on destruction, so captures must end in the reverse order of their start,
    // as scopes do.
    QtMessageHandler previous;
    // Starts from an empty list; the lines stay readable after the capture ends, until the next
    // one begins.
    LogCapture() : previous(qInstallMessageHandler(capture)) { captured.clear(); }
    ~LogCapture() { qInstallMessageHandler(previous); }
};

} // namespace

class TestRadarLayers : public QObject
{
    Q_OBJECT
private slots:
    void layerSizes_data();
    void layerSizes();
    void tinyAreaDrawsNothing();
    void firstTwoResizesPlaceSensor();
    void settingSlotsWaitForNextFrame();
    void composedEqualsLayerStack();
    void fpsCounter();
    void viewStateCheck_data();
    void viewStateCheck();
    void restoredViewEndsFirstPlacement();
};

// Layers and composition are 5 pixels smaller than the area each way: 806 x 606 gives 801 x 601.
// Layers stop growing at 2555 x 1435, while the composition goes on to 2995 x 1995 for an area of
// 3000 x 2000.
void TestRadarLayers::layerSizes_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("layer");
    QTest::addColumn<QSize>("composed");
    QTest::newRow("ordinary") << QSize(806, 606) << QSize(801, 601) << QSize(801, 601);
    QTest::newRow("taller than wide") << QSize(600, 900) << QSize(595, 895) << QSize(595, 895);
    QTest::newRow("largest covered") << QSize(2560, 1440) << QSize(2555, 1435) << QSize(2555, 1435);
    QTest::newRow("beyond the cap") << QSize(3000, 2000) << QSize(2555, 1435) << QSize(2995, 1995);
}

void TestRadarLayers::layerSizes()
{
    QFETCH(QSize, area);
    QFETCH(QSize, layer);
    QFETCH(QSize, composed);
    ViewHost host(area);
    // Guards the test itself: if the host gave the area another size, the expected sizes below
    // would mean nothing.
    QCOMPARE(host.scrollArea()->size(), area);
    swplot &view = *host.view;
    view.slotShowGrid(true);
    QList<targetList_kt> none;
    // An empty frame still creates the target layer, whose size is checked below.
    view.drawTargets(&none);
    view.refreshPlot();
    for (QPixmap *p : {view.sensorLayer, view.gridLayer, view.targetLayer, view.backgroundLayer})
        QCOMPARE(p->size(), layer);

    // Beyond the layers the composition stays light grey.
    view.showSensorLayer = false;
    view.refreshPlot();
    const QImage image = host.shown();
    QCOMPARE(image.size(), composed);
    // In the last row this is pixel (2994, 1994), well outside the 2555 x 1435 layers.
    QCOMPARE(image.pixel(composed.width() - 1, composed.height() - 1), qRgb(247, 247, 247));
}

void TestRadarLayers::tinyAreaDrawsNothing()
{
    // A layout never squeezes the scroll area this far; a hidden view can.
    swplot view;
    QScrollArea *area = view.findChild<QScrollArea *>("scrollArea");
    // The view watches the area's resizes through this filter. Without it the resize below changes
    // the size and sets off no sensor placement.
    area->removeEventFilter(&view);
    // Less the 5 pixels, this leaves 0 x 0, so no layer can be made. Every drawing call must then
    // return without touching a null pixmap.
    area->resize(5, 5);
    LogCapture log;
    QList<targetList_kt> frame = oneTarget(10, 0, 1, 20);
    view.drawTargets(&frame);
    view.drawSensor();
    view.drawGrid();
    view.drawBackground(true);
    view.drawReferenceLength();
    view.drawLineals(-1);
    view.refreshPlot();
    // Painting on a missing or empty pixmap makes Qt log a warning, so an empty list shows that no
    // painter was started.
    QCOMPARE(captured, QStringList());
    QVERIFY(!view.targetLayer && !view.sensorLayer && !view.composedPixmap);
    QCOMPARE(view.targetHistory.size(), 1); // the frame is still taken

    // One pixel more each way gives the smallest real layer, 1 x 1, and drawing starts without any
    // further set-up.
    area->resize(6, 6);
    view.drawTargets(&frame);
    view.refreshPlot();
    QCOMPARE(view.targetLayer->size(), QSize(1, 1));
    QCOMPARE(view.composedPixmap->size(), QSize(1, 1));
    QCOMPARE(captured, QStringList());
}

// The first two resize events put the sensor at the bottom centre at zoom 6; from the third on,
// zoom and position belong to the user.
void TestRadarLayers::firstTwoResizesPlaceSensor()
{
    swplot view;
    QScrollArea *area = view.findChild<QScrollArea *>("scrollArea");
    const QSize sizes[] = {QSize(800, 600), QSize(1001, 700), QSize(400, 300)};
    for (int n = 0; n < 3; ++n) {
        // Reset in every round, so that a placement, or its absence, shows in the values.
        view.zoom = 1;
        view.sensorPos = QPointF(5, 5);
        // Only the event is sent and the area keeps its real size, so the expected values follow
        // the size in the event.
        QResizeEvent resize(sizes[n], QSize());
        QCoreApplication::sendEvent(area, &resize);
        if (n < 2) {
            QCOMPARE(view.zoom, 6.0f);
            // For 800 x 600 this is (400 / 6, 550 / 6), about (66.7, 91.7). The width is halved as
            // an integer: 1001 gives 500.
            QCOMPARE(view.sensorPos, QPointF(float(sizes[n].width() / 2) / 6, float(sizes[n].height() - 50) / 6));
        } else {
            QCOMPARE(view.zoom, 1.0f);
            QCOMPARE(view.sensorPos, QPointF(5, 5));
        }
    }
}

// Changes every filter and display setting after a frame was drawn. The slots may store their
// values, but the picture and the history must stay as they are until drawTargets runs again.
void TestRadarLayers::settingSlotsWaitForNextFrame()
{
    ViewHost host(QSize(606, 406));
    swplot &view = *host.view;
    QList<targetList_kt> frame = oneTarget(10, 0, 1, 20);
    view.drawTargets(&frame);
    view.refreshPlot();
    const QImage before = host.shown();
    view.slotHideStaticTargets(true);
    view.slotHideMovingTargets(true);
    view.slotHoldTracks(true);
    view.slotDistanceYMin(20);
    view.slotDistanceYMax(30);
    view.slotDistanceXMin(1);
    view.slotDistanceXMax(2);
    view.slotDefineStaticMin(0.5);
    view.slotDefineStaticMax(2);
    view.slotBeamLength(3);
    // Composes the existing layers without drawing targets, so a slot that had redrawn its layer
    // would show up in the comparison.
    view.refreshPlot();
    QCOMPARE(host.shown(), before);
    QCOMPARE(view.targetHistory.size(), 1);
}

// What the label shows must be exactly the layers stacked in order on light
// grey, however the composition saves work.
void TestRadarLayers::composedEqualsLayerStack()
{
    ViewHost host(QSize(806, 606));
    swplot &view = *host.view;
    // The plain reference composition: whole layers, bottom to top, with no shortcuts. A layer
    // added to the view needs its place in this order too.
    auto stacked = [&view] {
        QImage image(view.composedPixmap->size(), QImage::Format_RGB32);
        image.fill(QColor(247, 247, 247));
        QPainter painter(&image);
        const struct {
            QPixmap *layer;
            bool shown;
        } order[] = {{view.backgroundLayer, true},  {view.gridLayer, view.showGrid},
                     {view.sensorLayer, view.showSensorLayer}, {view.targetLayer, true},
                     {view.referenceLayer, view.showReferenceLayer}, {view.rulerLayer, view.showRulerLayer}};
        // Layers are made on demand, so a pointer may still be null in the early steps.
        for (const auto &entry : order) {
            if (entry.layer && entry.shown)
                painter.drawPixmap(0, 0, *entry.layer);
        }
        return image;
    };
    // Makes 40 repeatable targets, and n shifts all values but the azimuth so that frames differ.
    // For n = 0 and i = 1 it gives power -13, range 2.3, velocity -3.3 and azimuth -49. Azimuths
    // stay within 60 degrees, inside the window drawTargets accepts.
    auto frame = [&view](int n) {
        QList<targetList_kt> targets;
        for (int i = 0; i < 40; ++i)
            targets << targetList_kt{float(-50 + (i * 37 + n) % 120), 1.0f + float((i * 13 + n) % 90) / 10.0f,
                                     float((i * 7 + n) % 81 - 40) / 10.0f, float((i * 11) % 121 - 60), 0, 0};
        view.drawTargets(&targets);
        view.refreshPlot();
    };
    // Declared outside the steps because the background files must exist for as long as the steps
    // run.
    QTemporaryDir dir;
    // Two colours and a diagonal make a shifted or partly repainted background visible. The file
    // is named after the width, so two sizes of equal width would overwrite each other.
    auto background = [&dir](QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 200));
        QPainter painter(&image);
        painter.fillRect(0, 0, size.width() / 2, size.height() / 2, QColor(200, 180, 60));
        painter.drawLine(0, 0, size.width(), size.height());
        painter.end();
        const QString path = dir.filePath(QString("bg%1.png").arg(size.width()));
        image.save(path);
        return path;
    };
    // As in real Qt events, a move names no button of its own and tells through buttons which ones
    // are held.
    auto mouse = [&host](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(host.label(), &event);
    };
    // A delta of 120 is one notch of an ordinary wheel; the sign gives the direction.
    auto wheel = [&host](QPoint at, int delta) {
        QWheelEvent event(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(host.label(), &event);
    };

    // The steps form one session: each starts from the state the one before left behind, so moving
    // or removing one changes what the later ones test. A new step belongs where its state is
    // needed.
    const std::function<void()> steps[] = {
        [&] { frame(0); },
        [&] { frame(1); },
        [&] { view.slotShowGrid(true); },
        [&] { frame(2); },
        [&] { frame(3); },
        [&] { view.slotAddLineal(); },
        [&] { frame(4); },
        [&] { view.slotHoldTracks(true); frame(5); },
        [&] { frame(6); },
        [&] { mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {320, 290}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseButtonRelease, {320, 290}, Qt::NoButton); },
        [&] { view.slotHoldTracks(false); frame(7); },
        // Zoom changes the grid's spacing: 3 m at zoom 6, 1 m past 7.3.
        [&] { wheel({300, 300}, 120); },
        [&] { wheel({250, 280}, 120); },
        [&] { wheel({250, 280}, 120); },
        [&] { wheel({310, 200}, -120); },
        [&] { view.slotSetEditMode(EDIT_MODE_REFERENCE_LENGTH); },
        [&] { mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton); },
        [&] { frame(8); },
        [&] { view.slotSetEditMode(EDIT_MODE_NONE); frame(9); },
        [&] { view.slotChangePointSize(0.2); },
        [&] { frame(10); },
        [&] { view.slotHideSensorBeam(true); frame(11); },
        [&] { view.slotHideTargets(true); },
        [&] { view.slotHideTargets(false); },
        [&] { frame(12); },
        [&] { QList<targetList_kt> none; view.drawTargets(&none); view.refreshPlot(); },
        [&] { frame(13); },
        // An opaque background larger than the view, then one that leaves grey.
        [&] { view.slotSetBackgroundImage(background(QSize(1200, 900))); },
        [&] { frame(14); },
        [&] { mouse(QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {390, 320}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {200, 150}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {210, 160}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {230, 150}, Qt::LeftButton); },
        [&] { frame(15); },
        [&] { frame(16); },
        [&] { mouse(QEvent::MouseMove, {900, 700}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseButtonRelease, {900, 700}, Qt::NoButton); },
        [&] { view.slotSetBackgroundImage(background(QSize(200, 100))); },
        [&] { frame(16); },
        [&] { view.slotSetBackgroundImage("REMOVE"); },
        [&] { frame(17); },
        // The background handle alone, with no image, comes and goes.
        [&] { view.slotSetEditMode(EDIT_MODE_BACKGROUND); },
        [&] { mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {130, 90}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseButtonRelease, {130, 90}, Qt::NoButton); },
        [&] { view.slotSetEditMode(EDIT_MODE_NONE); },
        // Pans with nothing over the scene.
        [&] { QList<targetList_kt> none; view.drawTargets(&none); view.slotShowGrid(false); },
        [&] { view.showRulerLayer = false; view.refreshPlot(); },
        [&] { mouse(QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {380, 310}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {360, 320}, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseMove, {340, 330}, Qt::LeftButton); },
        [&] { view.refreshPlot(); },
        [&] { frame(18); },
    };
    // A view that draws the same state in one go has no history of partial
    // clears: it must show the same (held tracks aside, which paint over).
    auto freshlyDrawn = [&view, &host] {
        // A new view for each comparison, so nothing drawn earlier can leak into the expected
        // picture.
        swplot fresh;
        QScrollArea *area = fresh.findChild<QScrollArea *>("scrollArea");
        // Keeps the resize from placing the sensor; position and zoom are copied from the tested
        // view instead.
        area->removeEventFilter(&fresh);
        area->resize(host.scrollArea()->size());
        // All state that affects the picture has to be copied before the drawing calls. A new
        // setting in swplot must be added here, or the two views will differ for no real reason.
        fresh.editMode = view.editMode;
        fresh.backgroundRotation = view.backgroundRotation;
        fresh.radarAzimuth = view.radarAzimuth;
        fresh.zoom = view.zoom;
        fresh.sensorPos = view.sensorPos;
        fresh.metersPerPixel = view.metersPerPixel;
        fresh.showGrid = view.showGrid;
        fresh.showSensorLayer = view.showSensorLayer;
        fresh.showRulerLayer = view.showRulerLayer;
        fresh.showReferenceLayer = view.showReferenceLayer;
        fresh.metersPerPixel = view.metersPerPixel;
        fresh.hideSensorBeam = view.hideSensorBeam;
        fresh.hideTargets = view.hideTargets;
        fresh.pointSizeFactor = view.pointSizeFactor;
        // Copies the accepted points rather than the last frame, since the filters have already
        // been applied to them.
        fresh.targetHistory = view.targetHistory;
        std::copy(std::begin(view.rulers), std::end(view.rulers), std::begin(fresh.rulers));
        std::copy(std::begin(view.referencePoints), std::end(view.referencePoints), std::begin(fresh.referencePoints));
        fresh.backgroundOffset = view.backgroundOffset;
        *fresh.backgroundImage = *view.backgroundImage;
        fresh.drawBackground(true);
        fresh.drawGrid();
        fresh.drawSensor();
        fresh.drawReferenceLength();
        fresh.drawLineals(-1);
        // Makes drawTargets paint the copied history; otherwise the empty list passed below would
        // count as a new frame without targets.
        fresh.redrawOnly = true;
        QList<targetList_kt> none;
        fresh.drawTargets(&none);
        fresh.refreshPlot();
        // QImage's comparison also looks at the format, so the picture is brought to the RGB32
        // that stacked() uses.
        return fresh.composedPixmap->toImage().convertToFormat(QImage::Format_RGB32);
    };
    int n = 0;
    for (const auto &step : steps) {
        step();
        // Steps count from 0, so "after step 3" means the fourth entry of the list.
        QVERIFY2(host.shown() == stacked(), qPrintable(QString("after step %1").arg(n)));
        // Steps 7 to 11 run with held tracks and skip this check; it resumes at step 12, where
        // holding ends and frame 7 is drawn.
        if (!view.holdTracks)
            QVERIFY2(host.shown() == freshlyDrawn(), qPrintable(QString("fresh, after step %1").arg(n)));
        ++n;
    }
}

// Each refreshPlot counts as one frame. The slot logs the count and starts again from zero, which
// the second call proves.
void TestRadarLayers::fpsCounter()
{
    ViewHost host(QSize(206, 206));
    swplot &view = *host.view;
    // Setting up the host may already have composed some frames.
    view.frameCounter = 0;
    // Begins after the set-up, because the list is compared as a whole and any extra line would
    // fail it.
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        view.refreshPlot();
    view.slotFpsCounter();
    view.slotFpsCounter();
    QCOMPARE(captured, QStringList({"FPS: 3", "FPS: 0"}));
}

// A stored value of -9999 stands for nothing stored. Position and zoom are judged apart, so a bad
// zoom does not discard a good position, nor the other way round.
void TestRadarLayers::viewStateCheck_data()
{
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const float infF = std::numeric_limits<float>::infinity();
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("storedZoom");
    QTest::addColumn<QPointF>("expectedPos");
    QTest::addColumn<float>("expectedZoom");
    // The view starts from sensor (10, 20) at zoom 2.
    QTest::newRow("all stored") << 30.f << 40.f << 3.f << QPointF(30, 40) << 3.f;
    QTest::newRow("nothing stored") << -9999.f << -9999.f << -9999.f << QPointF(10, 20) << 2.f;
    QTest::newRow("zoom only") << -9999.f << -9999.f << 0.5f << QPointF(10, 20) << 0.5f;
    // The lower limit itself is accepted; 0.09 two rows further down is not.
    QTest::newRow("smallest zoom") << 1.f << 2.f << 0.1f << QPointF(1, 2) << 0.1f;
    QTest::newRow("zoom 0") << 1.f << 2.f << 0.f << QPointF(1, 2) << 2.f;
    QTest::newRow("zoom below 0.1") << 1.f << 2.f << 0.09f << QPointF(1, 2) << 2.f;
    QTest::newRow("negative zoom") << 1.f << 2.f << -3.f << QPointF(1, 2) << 2.f;
    QTest::newRow("NaN zoom") << 1.f << 2.f << nanF << QPointF(1, 2) << 2.f;
    QTest::newRow("infinite zoom") << 1.f << 2.f << infF << QPointF(1, 2) << 2.f;
    QTest::newRow("NaN position") << nanF << nanF << 3.f << QPointF(10, 20) << 3.f;
    // x and y are judged separately too: x keeps its old 10 while y takes the stored 5.
    QTest::newRow("infinite x") << -infF << 5.f << 3.f << QPointF(10, 5) << 3.f;
    QTest::newRow("negative position") << -50.f << -60.f << 3.f << QPointF(-50, -60) << 3.f;
}

void TestRadarLayers::viewStateCheck()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, storedZoom);
    QFETCH(QPointF, expectedPos);
    QFETCH(float, expectedZoom);
    ViewHost host(QSize(206, 206));
    swplot &view = *host.view;
    // Known starting values, different from the stored ones, so that a kept value can be told from
    // a taken one.
    view.sensorPos = QPointF(10, 20);
    view.zoom = 2;
    // Only the difference counts, as the host has composed frames before this point. A position
    // taken without a zoom composes none.
    const quint32 frames = view.frameCounter;
    view.restoreViewState(x, y, storedZoom);
    QCOMPARE(view.sensorPos, expectedPos);
    QCOMPARE(view.zoom, expectedZoom);
    // A taken zoom redraws the sensor and composes.
    QCOMPARE(view.frameCounter - frames, quint32(std::isfinite(storedZoom) && storedZoom >= 0.1f ? 1 : 0));
}

// A restored view survives the scroll area's first resizes, which otherwise
// place the sensor at the bottom centre at zoom 6.
void TestRadarLayers::restoredViewEndsFirstPlacement()
{
    QWidget host;
    swplot *view = new swplot;
    // Moves the scroll area with its layout into host, so showing and resizing host resizes the
    // area while the view itself stays hidden.
    host.setLayout(view->layout());
    // Comes before the first show, as the first resizes would otherwise have placed the sensor
    // already.
    view->restoreViewState(30, 40, 3);
    host.resize(300, 300);
    host.show();
    // Layout changes travel as events, so they must be processed before the next resize for the
    // area to see both sizes.
    QCoreApplication::processEvents();
    host.resize(400, 350);
    QCoreApplication::processEvents();
    QCOMPARE(view->sensorPos, QPointF(30, 40));
    QCOMPARE(view->zoom, 3.0f);

    // Nothing stored: the first placement still runs.
    QWidget other;
    swplot *fresh = new swplot;
    other.setLayout(fresh->layout());
    // With all three values absent the call must not end the first placement, so showing the
    // window sets zoom 6.
    fresh->restoreViewState(-9999, -9999, -9999);
    other.resize(300, 300);
    other.show();
    QCoreApplication::processEvents();
    QCOMPARE(fresh->zoom, 6.0f);
    // The hosts took over only the layouts; the views have no parent and must be deleted here.
    delete view;
    delete fresh;
}

ORQ_REGISTER_TEST(TestRadarLayers)
#include "test_layers.moc"
