// The two resource trees: every picture is there at its kind, size and
// image count, the spellings the windows use resolve, and the paths that no
// tree holds load empty. Also the icon and GIF writers behind them.
#include "gifwriter.h"
#include "icowriter.h"
#include "testregistry.h"

#include <QImageReader>
#include <QPixmap>
#include <QRandomGenerator>
#include <QtTest>

// The tree tests read the compiled-in resources through Qt, while the writer tests encode a
// generated picture and let Qt's own readers decode it, so a writer is not checked against itself.
class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void tree_data();
    void tree();
    void otherSpellings();
    void absentPathsLoadEmpty();
    void icoWriterRoundTrip();
    void gifWriterRoundTrip();
};

void TestPictures::tree_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("smallest");
    QTest::addColumn<QSize>("largest");
    // For a file with a single image, smallest and largest are the same size.
    auto one = [](const char *path, const char *format, QSize size) {
        QTest::newRow(path) << QString::fromLatin1(path) << QByteArray(format) << 1 << size << size;
    };
    // For an icon holding several images, from 16 x 16 up to 256 x 256; just their number differs
    // between the files.
    auto icon = [](const char *path, int count) {
        QTest::newRow(path) << QString::fromLatin1(path) << QByteArray("ico") << count << QSize(16, 16)
                            << QSize(256, 256);
    };
    const QSize titleBar(45, 21);
    const QSize player(110, 110);
    const QSize big(512, 512);
    // An icon file with one image, hence the single-picture helper.
    one(":/camera-626069.ico", "ico", QSize(64, 64));
    one(":/ONVIF.png", "png", QSize(720, 194));
    icon(":/Search.ico", 23);
    one(":/icons/Minimize_White.png", "png", titleBar);
    one(":/icons/Maximize_White.png", "png", titleBar);
    one(":/icons/Close_White.png", "png", titleBar);
    one(":/icons/Korvanex_stripes.png", "png", QSize(130, 92));
    icon(":/icons/Korvanex_Stripes.ico", 10);
    one(":/icons/KorvanexBlockLogo.png", "png", QSize(270, 65));
    one(":/icons/windowClose.png", "png", QSize(9, 9));
    one(":/icons/windowSize.png", "png", QSize(9, 9));
    one(":/icons/player_record.png", "png", player);
    one(":/icons/player_record_active.png", "png", player);
    one(":/icons/player_play.png", "png", player);
    icon(":/icons/Start.ico", 9);
    icon(":/icons/Stop.ico", 9);
    one(":/icons/button_skip_music_play_backward_first-512.png", "png", big);
    // The spelling has to match the resource's own path, since the lookup is by exact name.
    one(":/icons/fast_backwrad.png", "png", big);
    one(":/icons/fast_forward.png", "png", big);
    one(":/icons/Close.png", "png", titleBar);
    one(":/icons/Maximize.png", "png", titleBar);
    one(":/icons/Minimize.png", "png", titleBar);
    one(":/intro/logo.gif", "gif", QSize(480, 270));
}

void TestPictures::tree()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(int, count);
    QFETCH(QSize, smallest);
    QFETCH(QSize, largest);

    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.imageCount(), count);
    // Starting from the opposite extremes lets the first image replace both values.
    QSize minSize(INT_MAX, INT_MAX);
    QSize maxSize(0, 0);
    int visible = 0;
    for (int i = 0; i < count; ++i) {
        // Jumping is left out for single images because Qt's handlers need not support it; the PNG
        // one returns false.
        if (count > 1)
            QVERIFY2(reader.jumpToImage(i), qPrintable(reader.errorString()));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(QString("image %1: %2").arg(i).arg(reader.errorString())));
        // Width and height are narrowed separately, so the result is the smallest of each over the
        // images read.
        minSize = minSize.boundedTo(image.size());
        maxSize = maxSize.expandedTo(image.size());
        // Something is drawn: not a blank picture of the right size.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        // More than one distinct pixel value means something is drawn. Alpha is part of the value,
        // so a one-coloured shape on a transparent ground counts too.
        QSet<QRgb> colours;
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                colours.insert(argb.pixel(x, y));
        visible += colours.size() > 1 ? 1 : 0;
    }
    QCOMPARE(minSize, smallest);
    QCOMPARE(maxSize, largest);
    // A blank image anywhere in an icon leaves this below count.
    QCOMPARE(visible, count);
}

// Without an extension, QImageReader tries the suffixes of the formats it supports until a file
// matches.
void TestPictures::otherSpellings()
{
    // The tool bar logo is asked for without its extension, the dock
    // buttons' style sheet writes ":icons/..." without the slash.
    QCOMPARE(QPixmap(":/icons/KorvanexBlockLogo").size(), QSize(270, 65));
    QCOMPARE(QPixmap(":icons/windowClose.png").size(), QSize(9, 9));
    QCOMPARE(QPixmap(":icons/windowSize.png").size(), QSize(9, 9));
    // Paths are case-sensitive: the two stripes pictures differ in case.
    QVERIFY(QPixmap(":/icons/Korvanex_Stripes.png").isNull());
    QVERIFY(QPixmap(":/icons/korvanex_stripes.png").isNull());
}

void TestPictures::absentPathsLoadEmpty()
{
    for (const char *path : {":/icons/Logo tRUV cmyk__ohne_Schatten.png", ":/icons/tRUV.ico",
                             ":/pictures/tRUV.ico", ":/icons/icon-record-stop.png"}) {
        QVERIFY2(QPixmap(path).isNull(), path);
        QVERIFY2(QImage(path).isNull(), path);
        // The icon is asked for its sizes: an empty list means it has no picture to offer.
        QVERIFY2(QIcon(path).availableSizes().isEmpty(), path);
    }
}

namespace {

// The same seed gives the same picture. qRgb() makes the pixels opaque, so nothing is lost in a
// format without partial transparency. The palette may repeat a colour, so colours is an upper
// limit.
QImage noise(QSize size, int colours, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.append(qRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, palette.at(random.bounded(colours)));
    return image;
}

} // namespace

void TestPictures::icoWriterRoundTrip()
{
    // 256 is the largest side an ICO directory entry can state: the size is one byte, and 0 stands
    // for 256.
    const QList<QImage> images{noise(QSize(16, 16), 50, 1), noise(QSize(256, 256), 50, 2),
                               noise(QSize(48, 48), 50, 3)};
    QByteArray ico = icoFromImages(images);
    // The buffer refers to ico instead of copying it, so ico must stay alive and unchanged while
    // reading. QImageReader opens the buffer itself.
    QBuffer buffer(&ico);
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), 3);
    QList<QImage> read;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(reader.jumpToImage(i));
        // QImage's == also compares the pixel format, so both sides have to be ARGB32.
        read.append(reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    // Qt may list the entries in another order; each image comes back whole.
    for (const QImage &image : images) {
        bool found = false;
        for (const QImage &r : read)
            found = found || r == image;
        QVERIFY2(found, qPrintable(QString("%1 x %2").arg(image.width()).arg(image.height())));
    }
    // One pixel too wide for the format: the writer answers with an empty array, as it does for an
    // empty list.
    QVERIFY(icoFromImages({QImage(QSize(257, 16), QImage::Format_ARGB32)}).isEmpty());
    QVERIFY(icoFromImages({}).isEmpty());
}

void TestPictures::gifWriterRoundTrip()
{
    // Noise of 200 colours runs the code table full many times over, so the
    // table resets and every code width are crossed.
    const QImage image = noise(QSize(301, 203), 200, 4);
    // 200 colours fit a GIF palette of 256, so the comparison can demand identical pixels.
    const QImage back = QImage::fromData(gifFromImage(image), "GIF");
    QCOMPARE(back.size(), image.size());
    QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), image);

    // 700 x 3 = 2100 pixels of one colour. With LZW matches growing by a pixel each time, 1 + 2 +
    // ... + 64 = 2080, so about 65 codes cover the picture.
    const QImage flat = noise(QSize(700, 3), 1, 5); // long runs: long codes
    QCOMPARE(QImage::fromData(gifFromImage(flat), "GIF").convertToFormat(QImage::Format_ARGB32), flat);
    QVERIFY(gifFromImage(QImage()).isEmpty());
}

ORQ_REGISTER_TEST(TestPictures)
#include "test_pictures.moc"
