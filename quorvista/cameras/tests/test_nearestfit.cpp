#include "nearestfit.h"
#include "testregistry.h"

#include <QtTest>

#include <cmath>
#include <vector>

class TestNearestFit : public QObject
{
    Q_OBJECT
private slots:
    void everyPixelFromUnderItsCentre_data();
    void everyPixelFromUnderItsCentre();
    void sameAsQtForWholeRatios();
};

namespace {
// Each pixel tells where it came from: red and green the column, blue the row.
QImage codedPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            line[3 * x] = uchar(x & 0xff);
            line[3 * x + 1] = uchar(x >> 8);
            line[3 * x + 2] = uchar(y & 0xff);
        }
    }
    return image;
}
} // namespace

void TestNearestFit::everyPixelFromUnderItsCentre_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("same size") << QSize(480, 360) << QSize(480, 360);
    QTest::newRow("1080p down") << QSize(1920, 1080) << QSize(640, 360);
    QTest::newRow("odd fit to even") << QSize(1360, 768) << QSize(636, 360);
    QTest::newRow("one column dropped") << QSize(479, 360) << QSize(478, 360);
    QTest::newRow("up") << QSize(320, 240) << QSize(480, 360);
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(480, 360);
    QTest::newRow("other shape") << QSize(100, 2000) << QSize(480, 359);
    QTest::newRow("to a sliver") << QSize(640, 480) << QSize(2, 1);
}

void TestNearestFit::everyPixelFromUnderItsCentre()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    const QImage image = codedPicture(picture);
    // Padded rows and nothing after the last one: a stray write shows in
    // the padding here and past the end under ASan.
    const int stride = frame.width() * 3 + 5;
    std::vector<uchar> buffer(size_t(stride) * size_t(frame.height() - 1) + size_t(frame.width()) * 3, 0xee);
    scaleIntoRgbFrame(image, buffer.data(), frame.width(), frame.height(), stride);
    for (int y = 0; y < frame.height(); ++y) {
        const uchar *row = buffer.data() + size_t(y) * size_t(stride);
        const int sy = int(std::floor((y + 0.5) * picture.height() / frame.height()));
        for (int x = 0; x < frame.width(); ++x) {
            const int sx = int(std::floor((x + 0.5) * picture.width() / frame.width()));
            const int gotX = row[3 * x] + 256 * row[3 * x + 1];
            if (gotX != sx || row[3 * x + 2] != (sy & 0xff))
                QFAIL(qPrintable(QString("frame pixel %1,%2 came from %3 (row code %4), not %5,%6")
                                     .arg(x).arg(y).arg(gotX).arg(row[3 * x + 2]).arg(sx).arg(sy)));
        }
        if (y + 1 < frame.height())
            for (int p = frame.width() * 3; p < stride; ++p)
                QCOMPARE(int(row[p]), 0xee);
    }
}

// Where the centres fall clear of pixel edges, the result is Qt's own
// FastTransformation picture.
void TestNearestFit::sameAsQtForWholeRatios()
{
    const QImage image = codedPicture(QSize(1920, 1080));
    const QImage qt = image.scaled(640, 360, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage ours(640, 360, QImage::Format_RGB888);
    scaleIntoRgbFrame(image, ours.bits(), ours.width(), ours.height(), ours.bytesPerLine());
    QCOMPARE(ours, qt);
}

ORQ_REGISTER_TEST(TestNearestFit)
#include "test_nearestfit.moc"
