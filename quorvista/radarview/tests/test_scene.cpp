// Sensor, grid and background layers as the label shows them.
#include "viewhost.h"

#include "dialogseam.h"
#include "testregistry.h"

#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Renders the radar view in a host and samples single pixels of the shown label to check where
// rings, beam sectors, grid lines and the background image land. Most tests set the view's fields
// directly, have the layer redrawn, then take an image and compare it with positions computed from
// zoom, offset and scale. The last test goes through the slot that loads a background file and
// also checks the message boxes it asks for. This grey is what the label shows where no layer has
// drawn, so an exact match means an empty spot.
const QRgb grey = qRgb(247, 247, 247);

// Four flat quadrants: red, green / blue, yellow.
QImage quadrants(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, Qt::red);
    // The right and lower parts take the remainder of the halving, so an odd size leaves no
    // unpainted strip.
    painter.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    painter.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return image;
}

// Searches the 3 x 3 pixels around the rounded point, so a thin line may be off by one pixel. The
// limit of 200 is well below the background's 247.
bool darkerNear(const QImage &image, double x, double y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
            if (image.valid(p) && qGray(image.pixel(p)) < 200)
                return true;
        }
    return false;
}

} // namespace

class TestRadarScene : public QObject
{
    Q_OBJECT
private slots:
    void ringsAndSectors();
    void gridSpacing_data();
    void gridSpacing();
    void backgroundPlacement();
    void backgroundRotation();
    void backgroundImageSlot_data();
    void backgroundImageSlot();
};

void TestRadarScene::ringsAndSectors()
{
    ViewHost host(QSize(1006, 606));
    swplot &view = *host.view;
    // The label coordinates below have 6 written into them, so the test stops here if the starting
    // zoom is another one.
    QCOMPARE(view.zoom, 6.0f);
    view.drawSensor();
    view.refreshPlot();
    QImage image = host.shown();
    const double cx = (view.sensorPos.x() + 1) * 6;
    // The origin is one image pixel right of and below sensorPos, hence the + 1 before scaling.
    const double cy = (view.sensorPos.y() + 1) * 6;
    // At 0.15 m per image pixel and zoom 6 one metre is 40 label pixels.
    for (int n = 1; n <= 10; ++n) {
        const double t = 160 * M_PI / 180; // right half, clear of labels and sectors
        // cos(160°) is negative, so subtracting it goes right. Ring 1 is probed at about (cx +
        // 37.6, cy - 13.7).
        QVERIFY2(darkerNear(image, cx - 40 * n * std::cos(t), cy - 40 * n * std::sin(t)), qPrintable(QString::number(n)));
        // Half a metre past each ring the label has to be empty, which catches extra rings and, at
        // n = 10, anything drawn beyond the last one.
        const double between = 40 * n + 20;
        QCOMPARE(image.pixel(int(cx - between * std::cos(t)), int(cy - between * std::sin(t))), grey);
    }
    // The beam sectors fill the boresight out to the 10 m ring.
    const QPoint inBeam(int(cx), int(cy - 5.5 * 40));
    const QPoint beyond(int(cx), int(cy - 10.5 * 40));
    QVERIFY(image.pixel(inBeam) != grey);
    QCOMPARE(image.pixel(beyond), grey);
    view.slotHideSensorBeam(true);
    image = host.shown();
    QCOMPARE(image.pixel(inBeam), grey);
    // This is the same spot on the 1 m ring as for n = 1 above, so hiding the beam must leave the
    // rings in place.
    QVERIFY(darkerNear(image, cx + 40 * std::cos(M_PI / 9), cy - 40 * std::sin(M_PI / 9)));
    // The azimuth handle: 20 image pixels above the origin, drawn in the sensor mode only.
    QVERIFY(std::fabs(view.azimuthHandle.x() - (view.sensorPos.x() + 1)) < 1e-4);
    QVERIFY(std::fabs(view.azimuthHandle.y() - (view.sensorPos.y() + 1 - 20)) < 1e-4);
    const QPoint handle(int(view.azimuthHandle.x() * 6), int(view.azimuthHandle.y() * 6));
    QVERIFY(qRed(image.pixel(handle + QPoint(0, 12))) < 250);
    // The edit mode was never switched on, so no pure red may show just below the handle's
    // position, although that position is already computed.
    QVERIFY(!(qRed(image.pixel(handle.x(), handle.y() + 1)) == 255 && qGreen(image.pixel(handle.x(), handle.y() + 1)) == 0));
}

// The spacing is in metres and grows as the zoom falls. At 0.15 m per image pixel the lines stay
// between 30 label pixels apart (zoom 0.5, 9 m) and about 163 (zoom 4.9, 5 m).
void TestRadarScene::gridSpacing_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("spacing");
    QTest::newRow("7.8") << 7.8f << 1;
    QTest::newRow("7.3") << 7.3f << 3;
    QTest::newRow("7.2") << 7.2f << 3;
    QTest::newRow("4.9") << 4.9f << 5;
    QTest::newRow("3") << 3.0f << 5;
    QTest::newRow("2.5") << 2.5f << 7;
    QTest::newRow("1") << 1.0f << 7;
    QTest::newRow("0.7") << 0.7f << 9;
    QTest::newRow("0.5") << 0.5f << 9;
}

// Checks the row in both directions: a spacing finer than expected fails the first loop with a
// stray line, and a coarser one fails the second with a missing line.
void TestRadarScene::gridSpacing()
{
    QFETCH(float, zoom);
    QFETCH(int, spacing);
    ViewHost host(QSize(1006, 606));
    swplot &view = *host.view;
    // Rings and sectors would darken pixels between the grid lines and fail the first loop.
    view.showSensorLayer = false;
    view.zoom = zoom;
    view.slotShowGrid(true);
    const QImage image = host.shown();

    // Along a row between two horizontal lines: light only on the vertical lines.
    const int row = int(1.5 * zoom * spacing / view.metersPerPixel);
    QVector<int> lines;
    for (int i = 0; i <= 899; i += spacing)
        lines << int(zoom * i / view.metersPerPixel);
    for (int x = 22; x < image.width() - 1; ++x) {
        bool nearLine = false;
        for (int line : lines)
            nearLine = nearLine || (x >= line - 2 && x <= line + 1); // a 2 px pen
        if (!nearLine)
            QVERIFY2(image.pixel(x, row) == grey, qPrintable(QString("x %1").arg(x)));
    }
    for (int line : lines) {
        if (line < 22 || line >= image.width() - 1)
            continue;
        bool drawn = false;
        for (int x = line - 2; x <= line + 1; ++x)
            drawn = drawn || image.pixel(x, row) != grey;
        QVERIFY2(drawn, qPrintable(QString("line %1").arg(line)));
    }
}

void TestRadarScene::backgroundPlacement()
{
    ViewHost host(QSize(1006, 706));
    swplot &view = *host.view;
    view.showSensorLayer = false;
    *view.backgroundImage = QPixmap::fromImage(quadrants(100, 80));
    view.backgroundOffset = QPointF(10, 5);
    // The pixmap and offset were set behind the view's back, so the layer has to be redrawn and
    // the plot refreshed before an image is taken.
    view.drawBackground(true);
    view.refreshPlot();
    const QImage image = host.shown();
    // Offset times zoom: the image starts at label (60, 30) and is 600 x 480.
    QCOMPARE(image.pixel(59, 200), grey);
    QCOMPARE(image.pixel(200, 29), grey);
    QCOMPARE(image.pixel(60 + 150, 30 + 120), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(60 + 450, 30 + 120), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(60 + 150, 30 + 360), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(60 + 450, 30 + 360), qRgb(255, 255, 0));
    QCOMPARE(image.pixel(60 + 601, 30 + 200), grey);
    QCOMPARE(image.pixel(60 + 200, 30 + 481), grey);
}

void TestRadarScene::backgroundRotation()
{
    ViewHost host(QSize(1006, 706));
    swplot &view = *host.view;
    view.showSensorLayer = false;
    view.zoom = 2;
    *view.backgroundImage = QPixmap::fromImage(quadrants(100, 80));
    view.backgroundOffset = QPointF(10, 5);
    view.backgroundRotation = 90;
    view.drawBackground(true);
    view.refreshPlot();
    // The turned pixmap is 80 x 100, or 160 x 200 on the label at zoom 2. Its top left corner
    // stays at the offset, label (20, 10), and the samples are again the quadrant centres.
    QCOMPARE(view.backgroundPrepared->size(), QSize(80, 100));
    // Turned a quarter clockwise: red is now top right, blue top left.
    const QImage image = host.shown();
    const QPoint origin(20, 10);
    QCOMPARE(image.pixel(origin + QPoint(120, 50)), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(origin + QPoint(40, 50)), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(origin + QPoint(120, 150)), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(origin + QPoint(40, 150)), qRgb(255, 255, 0));
    // The handle still turns about the loaded image's centre.
    QVERIFY(std::fabs(view.backgroundHandle.x() - (50 + 10 - 60)) < 1e-3);
    QVERIFY(std::fabs(view.backgroundHandle.y() - (40 + 5)) < 1e-3);
}

// A path that does not exist and a file that cannot be read give different messages, and both keep
// the old image. Only the exact word REMOVE clears it; an empty path does nothing and says
// nothing.
void TestRadarScene::backgroundImageSlot_data()
{
    QTest::addColumn<QString>("file");     // name in the temp dir, or a literal word
    QTest::addColumn<QString>("message");  // expected box text after the path, "" = none
    QTest::addColumn<QSize>("imageAfter");
    // The view holds a 100 x 80 image before each row.
    QTest::newRow("new image") << "other.png" << "" << QSize(30, 20);
    QTest::newRow("missing file") << "absent.png" << "Could not find Backgroundimage: " << QSize(100, 80);
    QTest::newRow("lower-case remove is a file name") << "remove" << "Could not find Backgroundimage: " << QSize(100, 80);
    QTest::newRow("undecodable keeps the old") << "broken.png" << "Could not load Backgroundimage: " << QSize(100, 80);
    QTest::newRow("too large a side") << "wide.png" << "Could not load Backgroundimage: " << QSize(100, 80);
    QTest::newRow("REMOVE") << "REMOVE" << "" << QSize(0, 0);
    QTest::newRow("empty path keeps the image") << "" << "" << QSize(100, 80);
}

void TestRadarScene::backgroundImageSlot()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QSize, imageAfter);

    QTemporaryDir dir;
    quadrants(100, 80).save(dir.filePath("first.png"));
    quadrants(30, 20).save(dir.filePath("other.png"));
    // One side is 16385 but the image has only that many pixels in total, so a refusal is due to
    // the side and not to the area.
    QImage(16385, 1, QImage::Format_RGB32).save(dir.filePath("wide.png"));
    QFile broken(dir.filePath("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The 8-byte PNG signature is followed by 19 bytes of plain text. The file looks like a PNG at
    // its start but cannot be decoded.
    broken.write(QByteArray("\x89PNG\r\n\x1a\nnot an image at all", 27));
    // Closing flushes the bytes to disk before the view tries to read them.
    broken.close();

    ViewHost host(QSize(406, 306));
    swplot &view = *host.view;
    // Has to exist before the slot is called, as it records the message boxes that the slot asks
    // for.
    DialogScript script;
    view.slotSetBackgroundImage(dir.filePath("first.png"));
    QCOMPARE(view.backgroundImage->size(), QSize(100, 80));

    // These words are passed as they stand. Joined to the temp dir they would become ordinary file
    // paths and no longer test the special cases.
    const bool literal = file.isEmpty() || file == "REMOVE" || file == "remove";
    const QString path = literal ? file : dir.filePath(file);
    view.slotSetBackgroundImage(path);
    const QList<DialogSeam::Request> asked = script.asked();
    if (message.isEmpty()) {
        QCOMPARE(asked.size(), 1 - 1);
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, message + path);
        QCOMPARE(asked.first().caption, QString());
        QCOMPARE(asked.first().icon, QMessageBox::Information);
    }
    QCOMPARE(view.backgroundImage->size(), imageAfter);
    // The rotation is zero here, so the prepared pixmap has the size of the loaded one, and a
    // refused file must leave both alone.
    QCOMPARE(view.backgroundPrepared->size(), imageAfter);
}

ORQ_REGISTER_TEST(TestRadarScene)
#include "test_scene.moc"
