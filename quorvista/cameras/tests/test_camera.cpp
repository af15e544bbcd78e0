/*
 * Drives the camera class through fake devices: a test activates a camera by name, feeds it
 * two-tone frames and checks the label, the encoder and the directory's list of events. A frame
 * goes from the device to the grabber, its viewfinder surface, and on to the label, all within
 * present(), so the checks follow without an event loop. slotEncode() then takes up a frame only
 * if the camera is active and a picture has come. The Directory is declared before the camera in
 * every test, since the device writes to it when deleted.
 */
#include "camera.h"
#include "cameraframegrabber.h"
#include "fakecameras.h"
#include "qvideoencoder.h"
#include "rtsptestsupport.h"
#include "testregistry.h"
#include "videolabelclass.h"

#include <QSignalSpy>
#include <QtTest>

using fakecameras::Directory;
using fakecameras::twoTone;

class TestLocalCamera : public QObject
{
    Q_OBJECT
private slots:
    void frameIsShownUpsideDown_data();
    void frameIsShownUpsideDown();
    void unknownNameOnlyClearsActive();
    void listedNameStartsThatDevice();
    void encodeBeforeAnyFrameAddsNothing();
    void framesReachTheEncoder();
    void secondActivationReplacesTheFirst();
    void deviceErrorIsReported();
};

void TestLocalCamera::frameIsShownUpsideDown_data()
{
    QTest::addColumn<QSize>("labelSize");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("same aspect") << QSize(320, 240) << QSize(320, 240);
    // The picture keeps its 4:3 shape, and the tighter side decides. Here the width does: 400 /
    // 640 = 0.625, and 480 * 0.625 = 300. In the next row the height does: 300 / 480 is 0.625
    // again, so the width is 400 of the 800 available.
    QTest::newRow("square label") << QSize(400, 400) << QSize(400, 300);
    QTest::newRow("wide label") << QSize(800, 300) << QSize(400, 300);
}

void TestLocalCamera::frameIsShownUpsideDown()
{
    QFETCH(QSize, labelSize);
    QFETCH(QSize, shown);
    Directory directory;
    camera source(nullptr);
    source.label->resize(labelSize);
    source.activateCamera(QByteArray("fake0"));
    QVERIFY(directory.last);
    QVERIFY(directory.last->present(twoTone()));
    // The label keeps the picture in full size, whatever its own size; only the pixmap on screen
    // is scaled.
    const QImage kept = source.label->frameImage;
    QCOMPARE(kept.size(), QSize(640, 480));
    QCOMPARE(kept.format(), QImage::Format_RGB888);
    // The raw frame is red on top: shown, blue is on top.
    QCOMPARE(kept.pixelColor(10, 10), QColor(Qt::blue));
    QCOMPARE(kept.pixelColor(10, 470), QColor(Qt::red));
    QCOMPARE(source.label->fullSizePixmap.size(), QSize(640, 480));
    const QPixmap onScreen = source.label->pixmap(Qt::ReturnByValue);
    QCOMPARE(onScreen.size(), shown);
    QCOMPARE(onScreen.toImage().pixelColor(2, 2), QColor(Qt::blue));
    QCOMPARE(source.currentImage().size(), QSize(640, 480));
}

void TestLocalCamera::unknownNameOnlyClearsActive()
{
    Directory directory;
    camera source(nullptr);
    source.activateCamera(QByteArray("fake0"));
    QVERIFY(source.active);
    const QStringList before = directory.events;
    source.activateCamera(QStringLiteral("no such camera"));
    QVERIFY(!source.active);
    // No new events: the running device is neither stopped nor deleted, and deviceName still names
    // it.
    QCOMPARE(directory.events, before);
    QCOMPARE(source.deviceName, QByteArray("fake0"));
    // The device goes on showing pictures, but nothing is encoded.
    QVERIFY(directory.last->present(twoTone()));
    QVERIFY(!source.label->frameImage.isNull());
    // A picture is there by now, so it is the cleared active flag alone that keeps the encoder
    // from starting.
    source.slotEncode();
    QVERIFY(!source.encoder->isStarted());
}

void TestLocalCamera::listedNameStartsThatDevice()
{
    Directory directory;
    camera source(nullptr);
    source.activateCamera(QStringLiteral("fake1"));
    QVERIFY(source.active);
    QCOMPARE(source.deviceName, QByteArray("fake1"));
    QCOMPARE(directory.events, QStringList({"create fake1", "start fake1"}));
    // The device is handed the grabber itself as its surface, so what it presents goes straight
    // there.
    QCOMPARE(directory.last->surface, source.grabber);
    QCOMPARE(source.availableCameraDescriptions(), QStringList({"First fake camera", "Second fake camera"}));
    QCOMPARE(source.availableCameraDevices(), QList<QByteArray>({"fake0", "fake1"}));
    // An empty or invalid value opens no device, but counts as started.
    source.activateCamera(QVariant());
    QVERIFY(source.active);
    QCOMPARE(source.deviceName, QByteArray());
}

void TestLocalCamera::encodeBeforeAnyFrameAddsNothing()
{
    Directory directory;
    camera source(nullptr);
    source.activateCamera(QByteArray("fake0"));
    // The reverse of the unknown name: the camera is active, but has no picture yet.
    source.slotEncode();
    QVERIFY(!source.encoder->isStarted());
}

void TestLocalCamera::framesReachTheEncoder()
{
    Directory directory;
    camera source(nullptr);
    source.activateCamera(QByteArray("fake0"));
    QVERIFY(directory.last->present(twoTone()));
    source.slotEncode();
    QVERIFY(source.encoder->isStarted());
    // Asked for while encoding runs, as the name is needed after the stop to check that the file
    // is gone.
    const QString temporary = source.encoder->temporaryFileName();
    QVERIFY(QFile::exists(temporary));
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("run.avi"));
    source.slotStopEncoding(video);
    QVERIFY(QFile::exists(video));
    QVERIFY(!QFile::exists(temporary));
    QVERIFY(!source.encoder->isStarted());
}

void TestLocalCamera::secondActivationReplacesTheFirst()
{
    Directory directory;
    {
        // The inner block destroys the camera while the directory still lives, so that alive can
        // be read afterwards.
        camera source(nullptr);
        source.activateCamera(QByteArray("fake0"));
        source.activateCamera(QVariant(QStringLiteral("fake1")));
        QVERIFY(source.active);
        // The old device is stopped, unloaded and deleted before the new one is created. A real
        // camera may be refused while another object holds it, hence also the check that maxAlive
        // stays 1.
        QCOMPARE(directory.events, QStringList({"create fake0", "start fake0", "stop fake0", "unload fake0",
                                                "delete fake0", "create fake1", "start fake1"}));
        QCOMPARE(directory.maxAlive, 1);
        QCOMPARE(directory.alive, 1);
    }
    QCOMPARE(directory.alive, 0);
}

void TestLocalCamera::deviceErrorIsReported()
{
    Directory directory;
    camera source(nullptr);
    source.activateCamera(QByteArray("fake0"));
    QSignalSpy errors(&source, &camera::signalCameraError);
    // Started after the activation, so it holds only what is written from the failure on.
    rtsptest::MessageLog log;
    directory.last->fail(QStringLiteral("device gone"));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("device gone"));
    QCOMPARE(log.count(QStringLiteral("camera start error device gone")), 1);
    // The failed device stays until the next activation.
    QVERIFY(source.active);
    QVERIFY(directory.last);
}

ORQ_REGISTER_TEST(TestLocalCamera)
#include "test_camera.moc"
