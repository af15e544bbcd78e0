#include "ffmpegnetworkcamera.h"
#include "ffmpegpicture.h"
#include "rtspemulator.h"
#include "rtsptestsupport.h"
#include "stampedpicture.h"
#include "testregistry.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include <memory>

using rtsptest::captureStamp;
using rtsptest::shortenLimits;

namespace {

int imageStamp(const QImage &image)
{
    if (image.isNull())
        return -1;
    return stampedpicture::readRgb24(image.constBits(), image.width(), image.height(), image.bytesPerLine());
}

// A server and an open stream with a stamped picture in its buffer.
struct OpenStream {
    explicit OpenStream(QSize size = QSize(640, 480))
    {
        server.setPictureRate(rtsptest::testRate);
        server.setPictureSize(size);
        if (!server.start())
            return;
        shortenLimits(stream);
        if (rtsptest::open(stream, server.url(QStringLiteral("/mjpeg"))))
            index = captureStamp(stream);
    }
    RtspEmulator server;
    ffmpegNetworkCamera stream;
    int index = -1;
};

bool show(ffmpegPicture &picture, QSize size = QSize(320, 240))
{
    picture.resize(size);
    picture.show();
    return QTest::qWaitForWindowExposed(&picture);
}

QSize shownSize(ffmpegPicture &picture)
{
    const QLabel *label = picture.findChild<QLabel *>();
    return label ? label->pixmap(Qt::ReturnByValue).size() : QSize();
}

// An open stream and a shown picture, not yet attached.
struct ShownPicture {
    bool ready() { return open.index >= 0 && show(picture); }
    OpenStream open;
    ffmpegPicture picture {nullptr, 320, 240};
};

} // namespace

class TestFfmpegPicture : public QObject
{
    Q_OBJECT
private slots:
    void hiddenCopiesNothing();
    void detachedGivesNoImage();
    void showsTheStreamUnsheared();
    void resizeRescales();
    void attachFromTheWorkerThreadStartsTheRefresh();
    void detachRacingTheRefreshNeverTouchesAFreedStream();
    void reconnectDoesNotHoldTheGuiThread();
};

void TestFfmpegPicture::hiddenCopiesNothing()
{
    OpenStream open;
    QVERIFY(open.index >= 0);
    ffmpegPicture picture(nullptr, 320, 240);
    picture.resize(320, 240);
    picture.setCamera(&open.stream);
    picture.slotRefreshImage();
    QVERIFY(picture.currentImage().isNull());
    QVERIFY(shownSize(picture).isEmpty());

    QVERIFY(show(picture));
    picture.slotRefreshImage();
    QCOMPARE(imageStamp(picture.currentImage()), open.index);

    // Hidden again: newer pictures stay with the stream.
    picture.hide();
    const int newer = captureStamp(open.stream, open.index);
    QVERIFY(newer > open.index);
    picture.slotRefreshImage();
    QCOMPARE(imageStamp(picture.currentImage()), open.index);
    // Shown: the next tick copies the newest.
    picture.show();
    QTRY_COMPARE(imageStamp(picture.currentImage()), newer);
}

void TestFfmpegPicture::detachedGivesNoImage()
{
    auto open = std::make_unique<OpenStream>();
    QVERIFY(open->index >= 0);
    ffmpegPicture picture(nullptr, 320, 240);
    QVERIFY(picture.currentImage().isNull());
    QVERIFY(show(picture));
    picture.setCamera(&open->stream);
    QTRY_COMPARE(imageStamp(picture.currentImage()), open->index);
    const QSize shown = shownSize(picture);
    QVERIFY(!shown.isEmpty());

    picture.setCamera(nullptr);
    QVERIFY(picture.currentImage().isNull());
    // Detached, the picture never reaches the stream again: it may go.
    open.reset();
    picture.slotRefreshImage();
    QTest::qWait(100);
    QVERIFY(picture.currentImage().isNull());
    // The last picture stays on screen until cleared.
    QCOMPARE(shownSize(picture), shown);
    picture.clearImage();
    QVERIFY(shownSize(picture).isEmpty());
}

// Row strides of 2176 bytes for 720 pixels; written to a PNG for a look.
void TestFfmpegPicture::showsTheStreamUnsheared()
{
    OpenStream open(QSize(720, 576));
    QVERIFY(open.index >= 0);
    QCOMPARE(open.stream.rgbFrame->linesize[0], 2176);
    ffmpegPicture picture(nullptr, 480, 360);
    QVERIFY(show(picture, QSize(480, 360)));
    picture.setCamera(&open.stream);
    QTRY_COMPARE(imageStamp(picture.currentImage()), open.index);
    QCOMPARE(picture.currentImage().size(), QSize(720, 576));
    QCOMPARE(shownSize(picture), QSize(450, 360));
    const QString file = QDir::temp().filePath(QStringLiteral("ffmpegpicture-720x576.png"));
    QVERIFY(picture.grab().save(file));
    qInfo("picture written to %s", qPrintable(file));
    picture.setCamera(nullptr);
}

void TestFfmpegPicture::resizeRescales()
{
    ShownPicture shown;
    QVERIFY(shown.ready());
    ffmpegPicture &picture = shown.picture;
    picture.setCamera(&shown.open.stream);
    QTRY_COMPARE(shownSize(picture), QSize(320, 240));
    picture.resize(200, 400);
    QTRY_COMPARE(shownSize(picture), QSize(200, 150));
    picture.setCamera(nullptr);
}

void TestFfmpegPicture::attachFromTheWorkerThreadStartsTheRefresh()
{
    ShownPicture shown;
    QVERIFY(shown.ready());
    ffmpegPicture &picture = shown.picture;
    const OpenStream &open = shown.open;
    QThread *worker = QThread::create([&] { picture.setCamera(&shown.open.stream); });
    worker->start();
    worker->wait();
    delete worker;
    QTRY_COMPARE(imageStamp(picture.currentImage()), open.index);
    picture.setCamera(nullptr);
}

// The worker attaches, detaches and deletes streams while the GUI thread
// refreshes as fast as it can; the sanitizer run catches any touch of a
// deleted stream.
void TestFfmpegPicture::detachRacingTheRefreshNeverTouchesAFreedStream()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    ffmpegPicture picture(nullptr, 320, 240);
    picture.show();
    std::atomic<bool> done {false};
    std::atomic<int> copiedFrom {0};
    QThread *worker = QThread::create([&] {
        for (int cycle = 0; cycle < 300; ++cycle) {
            auto *stream = new ffmpegNetworkCamera;
            shortenLimits(*stream);
            // A few open ones, so the refresh also copies.
            if (cycle % 100 == 0 && rtsptest::open(*stream, server.url(QStringLiteral("/mjpeg")))
                && captureStamp(*stream) >= 0)
                ++copiedFrom;
            picture.setCamera(stream);
            QThread::usleep(200);
            picture.setCamera(nullptr);
            delete stream;
        }
        done = true;
    });
    worker->start();
    while (!done) {
        picture.slotRefreshImage();
        QCoreApplication::processEvents();
    }
    worker->wait();
    delete worker;
    QCOMPARE(int(copiedFrom), 3);
    QVERIFY(picture.currentImage().isNull());
}

// A reconnect holds the stream's lock through all its attempts; neither the
// refresh nor a resize waits for it meanwhile, however long they may wait.
void TestFfmpegPicture::reconnectDoesNotHoldTheGuiThread()
{
    const int minute = 60000;
    auto open = std::make_unique<OpenStream>();
    QVERIFY(open->index >= 0);
    ffmpegNetworkCamera &stream = open->stream;
    stream.reconnectPauseMs = minute;
    ffmpegPicture picture(nullptr, 320, 240);
    picture.lockWaitMs = minute;
    QVERIFY(show(picture));
    picture.setCamera(&stream);
    QTRY_COMPARE(imageStamp(picture.currentImage()), open->index);
    auto loop = std::make_unique<rtsptest::CaptureLoop>(&stream);
    open->server.dropClients();
    QTRY_VERIFY(stream.reconnecting);
    QElapsedTimer timer;
    timer.start();
    picture.slotRefreshImage();
    picture.resize(200, 150);
    QTest::qWait(100);
    QVERIFY2(timer.elapsed() < minute / 2, qPrintable(QString::number(timer.elapsed())));
    // It keeps the last picture it copied.
    QVERIFY(imageStamp(picture.currentImage()) >= open->index);
    picture.setCamera(nullptr);
    loop->quit = true;
    stream.stopRequested = true;
    loop.reset();
}

ORQ_REGISTER_TEST(TestFfmpegPicture)
#include "test_ffmpegpicture.moc"
