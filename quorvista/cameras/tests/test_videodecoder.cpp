/*
 * Checks how the video decoder finds the film beside a recording, converts frame numbers into
 * positions, and hands pictures to its label. Most tests need no media back end: they use missing
 * files, call durationChanged() directly, or work on the label alone. The last one makes a short
 * film with ffmpeg and plays it, and it skips itself where the program or the media service is
 * absent. The frame count should be set before the duration arrives, since the time per frame is
 * worked out from both.
 */
#include "qvideodecoder.h"
#include "testregistry.h"
#include "videolabelclass.h"

#include <QMediaPlayer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestVideoDecoder : public QObject
{
    Q_OBJECT
private slots:
    void noVideoIgnoresSeeks_data();
    void noVideoIgnoresSeeks();
    void stretchesOverTheRecording_data();
    void stretchesOverTheRecording();
    void labelRescalesFromFullSize();
    void playsARealVideo();
};

// In the second row the folder has a dot and the recording has no suffix. Cutting "d.x/run" at its
// last dot would give "d.avi", which exists, so a decoder that treats the folder's dot as a suffix
// would be caught loading it.
void TestVideoDecoder::noVideoIgnoresSeeks_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("present"); // the file that exists beside it
    QTest::newRow("no video") << "run.bin" << "";
    QTest::newRow("dot in folder, no suffix") << "d.x/run" << "d.avi";
}

void TestVideoDecoder::noVideoIgnoresSeeks()
{
    QFETCH(QString, recording);
    QFETCH(QString, present);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("d.x");
    if (!present.isEmpty()) {
        QFile f(dir.filePath(present));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    qVideoDecoder decoder(120);
    decoder.slotOpenFile(dir.filePath(recording));
    QVERIFY(!decoder.isVideoLoaded());
    QVERIFY(!decoder.seekToFrame(1));
    // A failed open must leave the player without media, not with an address that cannot be
    // played.
    QCOMPARE(decoder.mediaPlayer()->media(), QMediaContent());
}

// The film is spread over the recording: 40000 ms over 1000 frames is 40 ms each. With an unknown
// or zero count 100 frames are assumed, so 6000 ms gives 60 ms and no division by zero.
void TestVideoDecoder::stretchesOverTheRecording_data()
{
    QTest::addColumn<int>("sensorFrames");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<double>("frameTime");
    QTest::addColumn<int>("maxFrames");
    QTest::newRow("known count") << 1000 << qint64(40000) << 40.0 << 1000;
    QTest::newRow("count not yet told") << -1 << qint64(6000) << 60.0 << 100;
    QTest::newRow("count zero") << 0 << qint64(6000) << 60.0 << 100;
}

void TestVideoDecoder::stretchesOverTheRecording()
{
    QFETCH(int, sensorFrames);
    QFETCH(qint64, duration);
    QFETCH(double, frameTime);
    QFETCH(int, maxFrames);
    qVideoDecoder decoder(120);
    QCOMPARE(decoder.frameTime(), 120.0);
    // Here -1 means that the slot is not called at all, which leaves the decoder in its state
    // after construction.
    if (sensorFrames != -1)
        decoder.slotSetNumberOfSensorFrames(sensorFrames);
    // Attached after the count is set, so the single signal expected below can come from
    // durationChanged() alone.
    QSignalSpy spy(&decoder, &qVideoDecoder::signalMaxFrames);
    decoder.durationChanged(duration);
    QCOMPARE(decoder.frameTime(), frameTime);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toInt(), maxFrames);
}

void TestVideoDecoder::labelRescalesFromFullSize()
{
    videolabelclass label;
    label.resize(400, 300);
    label.show();
    QImage picture(400, 300, QImage::Format_RGB32);
    // Neighbouring pixels differ, so detail lost by scaling down and up again cannot go unnoticed.
    // The remainder and the mask keep the colours within 0 to 255.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) & 0xff));
    label.setPicture(picture);
    QCOMPARE(label.frameImage.format(), QImage::Format_RGB888);
    label.resize(40, 30);
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(40, 30));
    label.resize(400, 300);
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(400, 300));
    // Exact equality after 400x300, 40x30 and back holds only if the label scales from the kept
    // full-size picture, not from the shrunken one. The conversion takes the pixmap's format out
    // of the comparison.
    QCOMPARE(label.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32), picture);
}

void TestVideoDecoder::playsARealVideo()
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        QSKIP("the ffmpeg program is not installed: no test video can be made");
    QTemporaryDir dir;
    // A dot in the folder and in the name: only the suffix is replaced.
    QVERIFY(QDir(dir.path()).mkdir("rec.d"));
    const QString recording = dir.filePath("rec.d/run.1.bin");
    QProcess make;
    // Ten frames a second for two seconds make 20 frames of 100 ms, the numbers used in the rest
    // of the test.
    make.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                        "testsrc=size=64x48:rate=10:duration=2", "-c:v", "wmv2", "-an", "-y",
                        dir.filePath("rec.d/run.1.avi")});
    QVERIFY(make.waitForFinished(60000));
    QCOMPARE(make.exitCode(), 0);

    qVideoDecoder decoder(120);
    QSignalSpy maxFrames(&decoder, &qVideoDecoder::signalMaxFrames);
    // Told before the file is opened, so that the count is known when the player reports the
    // duration.
    decoder.slotSetNumberOfSensorFrames(20);
    decoder.slotOpenFile(recording);
    if (!decoder.isVideoLoaded())
        QSKIP("the media service is not available here (no Qt Multimedia back end)");
    QCOMPARE(decoder.mediaPlayer()->media().request().url(),
             QUrl::fromLocalFile(dir.filePath("rec.d/run.1.avi")));
    // Loading is asynchronous, and the signal shows that the duration has arrived. Until then the
    // time per frame is still the 120 ms from the constructor.
    QTRY_VERIFY_WITH_TIMEOUT(!maxFrames.isEmpty(), 30000);
    QCOMPARE(maxFrames.last()[0].toInt(), 20);
    QCOMPARE(decoder.frameTime(), 100.0);

    QVERIFY(decoder.seekToFrame(1));
    QTRY_COMPARE_WITH_TIMEOUT(decoder.mediaPlayer()->position(), qint64(100), 30000);
    // The position can change before the picture has been delivered, so the two are waited for
    // separately.
    QTRY_VERIFY_WITH_TIMEOUT(!decoder.label()->frameImage.isNull(), 30000);
    QCOMPARE(decoder.label()->frameImage.size(), QSize(64, 48));
    // The test picture changes every frame: a seek presents another one.
    const QImage first = decoder.label()->frameImage;
    QVERIFY(decoder.seekToFrame(15));
    QTRY_COMPARE_WITH_TIMEOUT(decoder.mediaPlayer()->position(), qint64(1500), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(decoder.label()->frameImage != first, 30000);
    // Seeking shows a picture without starting playback.
    QCOMPARE(decoder.mediaPlayer()->state(), QMediaPlayer::PausedState);

    // A delay moves the picture at once by the difference.
    decoder.slotSetVideoDelayInFrames(2);
    // Two frames of 100 ms are added to the current 1500 ms without another seek.
    QTRY_COMPARE_WITH_TIMEOUT(decoder.mediaPlayer()->position(), qint64(1700), 30000);
    // Frame 30 plus the delay of 2 would be at 3200 ms, past the end, so the position is held at
    // the film's 2000 ms. The seek still reports success.
    QVERIFY(decoder.seekToFrame(30));
    QTRY_COMPARE_WITH_TIMEOUT(decoder.mediaPlayer()->position(), qint64(2000), 30000);

    decoder.slotCloseFile();
    QVERIFY(!decoder.isVideoLoaded());
    // After closing, seeks are refused just as when no film was found.
    QVERIFY(!decoder.seekToFrame(1));
}

ORQ_REGISTER_TEST(TestVideoDecoder)
#include "test_videodecoder.moc"
