/*
 * Checks the arithmetic behind a window frame without creating a window: which edge a point hits,
 * what rectangle a drag on an edge gives, how a resolution is read from text or file, and where
 * the window starts on its screen. Each _data slot holds only what varies from row to row. The
 * frame, band width, minimum size and current frame are fixed in the test slot of the same name,
 * so changing one of them means working out its rows again.
 */
#include "testregistry.h"
#include "wrappergeometry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace wrappergeometry;

class TestWrapperGeometry : public QObject
{
    Q_OBJECT
private slots:
    void hitTestTable_data();
    void hitTestTable();
    void resizeTable_data();
    void resizeTable();
    void resolutionLine_data();
    void resolutionLine();
    void resolutionFile();
    void startGeometry_data();
    void startGeometry();
};

// Frame at (100, 200), 400 x 300: right edge one past is 500, bottom 500.
void TestWrapperGeometry::hitTestTable_data()
{
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<int>("edge");
    // R and B are position plus size, 100 + 400 and 200 + 300, one more than QRect::right() and
    // bottom(), which give 499.
    const int X = 100, Y = 200, R = 500, B = 500;
    // This row and the next two walk around the corner one pixel at a time. The corner square ends
    // at offset 4, so (104, 204) is TopLeft; one to the right is Top, and one further down is
    // Left, whose band still includes offset 5.
    QTest::newRow("side before corner: left") << QPoint(X + 5, Y + 5) << int(Left);
    QTest::newRow("side before corner: top") << QPoint(X + 5, Y + 4) << int(Top);
    QTest::newRow("corner square") << QPoint(X + 4, Y + 4) << int(TopLeft);
    // The bands aren't symmetrical: the left one reaches 5 pixels outside the frame, while the
    // right one ends at 500 and the top one starts at 200.
    QTest::newRow("left band reaches outside") << QPoint(X - 5, Y + 5) << int(Left);
    QTest::newRow("outside the top-left corner") << QPoint(X - 1, Y + 4) << int(None);
    QTest::newRow("right band at one past") << QPoint(R, Y + 150) << int(Right);
    QTest::newRow("right band not outside") << QPoint(R + 1, Y + 150) << int(None);
    QTest::newRow("bottom") << QPoint(X + 200, B - 5) << int(Bottom);
    QTest::newRow("bottom right") << QPoint(R - 2, B - 2) << int(BottomRight);
    QTest::newRow("bottom left") << QPoint(X + 1, B) << int(BottomLeft);
    QTest::newRow("top right") << QPoint(R, Y) << int(TopRight);
    QTest::newRow("inside") << QPoint(X + 200, Y + 150) << int(None);
    QTest::newRow("top at the first row") << QPoint(X + 200, Y) << int(Top);
    QTest::newRow("above the top") << QPoint(X + 200, Y - 1) << int(None);
}

void TestWrapperGeometry::hitTestTable()
{
    QFETCH(QPoint, p);
    QFETCH(int, edge);
    QCOMPARE(hitTest(p, QRect(100, 200, 400, 300), 5), edge);
}

void TestWrapperGeometry::resizeTable_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QRect>("expected");
    const QRect band(100, 200, 400, 300); // right 499, bottom 499
    // The pointer becomes the new edge and its other coordinate is ignored, here y = 0. The
    // expected rectangles are given by two inclusive corners, so the untouched right edge stays at
    // 499.
    QTest::newRow("left") << int(Left) << QPoint(50, 0) << QRect(QPoint(50, 200), QPoint(499, 499));
    QTest::newRow("right") << int(Right) << QPoint(700, 0) << QRect(QPoint(100, 200), QPoint(700, 499));
    QTest::newRow("top") << int(Top) << QPoint(0, 150) << QRect(QPoint(100, 150), QPoint(499, 499));
    QTest::newRow("bottom") << int(Bottom) << QPoint(0, 600) << QRect(QPoint(100, 200), QPoint(499, 600));
    QTest::newRow("top left") << int(TopLeft) << QPoint(90, 190) << QRect(QPoint(90, 190), QPoint(499, 499));
    QTest::newRow("bottom right") << int(BottomRight) << QPoint(600, 650) << QRect(QPoint(100, 200), QPoint(600, 650));
    // Width 100 is below the minimum of 200: the left edge goes back to the
    // current frame, and the height check is not made at all.
    QTest::newRow("width check wins") << int(TopLeft) << QPoint(400, 450)
                                      << QRect(QPoint(110, 450), QPoint(499, 499));
    // From 450 to 499 leaves a height of 50, below the minimum of 150, so the top goes back to the
    // current frame's 210. The left edge stays at 100, from the starting frame, and doesn't become
    // 110.
    QTest::newRow("height too small") << int(Top) << QPoint(0, 450) << QRect(QPoint(100, 210), QPoint(499, 499));
}

void TestWrapperGeometry::resizeTable()
{
    QFETCH(int, edges);
    QFETCH(QPoint, p);
    QFETCH(QRect, expected);
    const QRect band(100, 200, 400, 300);
    // Shares its right and bottom edges (499) with the starting frame but begins 10 further in, so
    // a result shows which of the two an edge was taken from.
    const QRect current(110, 210, 390, 290);
    QCOMPARE(resizedFrame(band, edges, p, QSize(200, 150), current), expected);
}

void TestWrapperGeometry::resolutionLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QSize>("size");
    QTest::newRow("plain") << "1280x720" << true << QSize(1280, 720);
    // Blanks around a number and a leading plus are accepted, as in Qt's own text-to-integer
    // conversion.
    QTest::newRow("blanks and signs pass") << " 1280 x+720 " << true << QSize(1280, 720);
    QTest::newRow("upper-case X") << "1280X720" << false << QSize();
    QTest::newRow("three parts") << "1280x720x1" << false << QSize();
    QTest::newRow("words") << "1280 by 720" << false << QSize();
    QTest::newRow("empty") << "" << false << QSize();
    // The split happens at each x before any number is read, which gives "0", "500" and "720", one
    // part too many.
    QTest::newRow("hex form splits in three") << "0x500x720" << false << QSize();
    QTest::newRow("empty part") << "x720" << false << QSize();
}

void TestWrapperGeometry::resolutionLine()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QSize, size);
    QSize got;
    QCOMPARE(parseResolutionLine(line, &got), ok);
    // The size is compared only for accepted lines; the empty sizes in the other rows are mere
    // fillers.
    if (ok)
        QCOMPARE(got, size);
}

void TestWrapperGeometry::resolutionFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("resolution.cfg");
    QSize size;
    // The temporary directory is new, so the file can't exist yet, and a missing file has to be
    // reported as false.
    QVERIFY(!readResolutionFile(path, &size));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first line ends in a carriage return, which must not spoil the 600. The second line is
    // valid too, so reading the wrong line would show up as 2000x2000.
    file.write("1024x600\r\n2000x2000\n");
    file.close();
    QVERIFY(readResolutionFile(path, &size));
    QCOMPARE(size, QSize(1024, 600));
}

void TestWrapperGeometry::startGeometry_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    // Each width is halved before subtracting: 960 - 779 = 181. Halving the difference, (1920 -
    // 1559) / 2, would truncate to 180 and fail this row.
    QTest::newRow("form size, full HD") << QSize(1559, 968) << QRect(0, 0, 1920, 1080)
                                        << QRect(181, 56, 1559, 968);
    QTest::newRow("from the file") << QSize(1280, 720) << QRect(0, 0, 1920, 1080)
                                   << QRect(320, 180, 1280, 720);
    // One dimension that is too large is enough to take the whole screen; the height of 500, which
    // would fit, is given up as well.
    QTest::newRow("too wide: the screen") << QSize(2000, 500) << QRect(0, 0, 1920, 1080)
                                          << QRect(0, 0, 1920, 1080);
    QTest::newRow("too tall on a small screen") << QSize(1559, 968) << QRect(0, 0, 1600, 900)
                                                << QRect(0, 0, 1600, 900);
    // The screen's own origin is added: 1920 + 800 - 500 = 2220 across and 100 + 450 - 300 = 250
    // down.
    QTest::newRow("screen not at 0, 0") << QSize(1000, 600) << QRect(1920, 100, 1600, 900)
                                        << QRect(2220, 250, 1000, 600);
    QTest::newRow("odd sizes truncate") << QSize(1001, 601) << QRect(0, 0, 1921, 1081)
                                        << QRect(460, 240, 1001, 601);
}

void TestWrapperGeometry::startGeometry()
{
    QFETCH(QSize, window);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    // The capping has to come first: centring an oversized window would put its corner outside the
    // screen, whereas one cut to the screen's size lands exactly on the screen's origin.
    QCOMPARE(centredOn(cappedToScreen(window, screen), screen), expected);
}

ORQ_REGISTER_TEST(TestWrapperGeometry)
#include "test_wrappergeometry.moc"
