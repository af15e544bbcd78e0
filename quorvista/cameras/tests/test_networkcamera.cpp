#include "ffmpegpicture.h"
#include "networkcamera.h"
#include "networkcameratestsupport.h"
#include "rtspemulator.h"
#include "rtsptestsupport.h"
#include "silentpeer.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using networkcameratest::countStreams;
using networkcameratest::waitFor;
using rtsptest::MessageLog;

namespace {

// The picture refreshes only while shown.
void show(networkCamera &worker)
{
    worker.pictureWidget()->resize(320, 240);
    worker.pictureWidget()->show();
}

bool pictureShows(networkCamera &worker)
{
    return waitFor([&worker] { return !worker.pictureWidget()->currentImage().isNull(); });
}

// A reconnect that would pause for a minute before each attempt; counts
// the reconnects begun.
void pauseLong(ffmpegNetworkCamera &stream, std::shared_ptr<std::atomic<int>> restarts)
{
    stream.reconnectPauseMs = 60000;
    QObject::connect(&stream, &ffmpegNetworkCamera::signalRestartRTSP, [restarts] { ++*restarts; });
}

} // namespace

class TestNetworkCamera : public QObject
{
    Q_OBJECT
private slots:
    void failingUrlGetsTwoStreams_data();
    void failingUrlGetsTwoStreams();
    void opensOnTheSecondAttempt();
    void stopWithoutStreamDoesNothing();
    void stopEndsAReconnect();
    void encoderEdges();
    void tickDuringReconnectIsSkipped();
    void serverGoneStopsTheCamera();
    void newConnectionReplacesTheStream();
    void destructorStopsAReconnect();
    void threadStorm();
};

void TestNetworkCamera::failingUrlGetsTwoStreams_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("closed port") << 0;
    QTest::newRow("silent peer") << 1;
    QTest::newRow("no such mount") << 2;
}

void TestNetworkCamera::failingUrlGetsTwoStreams()
{
    QFETCH(int, kind);
    SilentPeer peer;
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QString url;
    if (kind == 0) {
        url = QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(networkcameratest::closedPort());
    } else if (kind == 1) {
        QVERIFY(peer.listen());
        url = QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(peer.port());
    } else {
        QVERIFY(server.start());
        url = server.url(QStringLiteral("/nothing"));
    }
    networkCamera worker(nullptr);
    auto count = countStreams(worker, [](ffmpegNetworkCamera &s) { s.openLimitMs = 300; });
    worker.address = QStringLiteral("rtsp://127.0.0.1:1/before");
    QSignalSpy ready(&worker, &networkCamera::signalFFMPEG_Ready);
    QVERIFY(!worker.slotInitNetworkStream(url));
    QCOMPARE(int(count->created), 2);
    QCOMPARE(int(count->deleted), 2);
    QCOMPARE(ready.count(), 2);
    QVERIFY(worker.address.isEmpty());
    QVERIFY(!worker.hasStream());
    QVERIFY(!worker.hasEncoder());
}

void TestNetworkCamera::opensOnTheSecondAttempt()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    const QString url = server.url(QStringLiteral("/h264"));
    networkCamera worker(nullptr);
    show(worker);
    // The first attempt gives up at once, as on a camera that does not
    // answer in time. (The server's own refusal is not used here: at times
    // it leaves its GLib watch spinning.) Now and then the loopback analysis
    // fails once more (rtsptest::open): a second round, then.
    bool opened = false;
    std::shared_ptr<networkcameratest::StreamCount> count;
    for (int round = 0; round < 3 && !opened; ++round) {
        auto made = std::make_shared<int>(0);
        count = countStreams(worker, [made](ffmpegNetworkCamera &s) {
            if ((*made)++ == 0)
                s.openLimitMs = 0;
        });
        opened = worker.slotInitNetworkStream(url);
    }
    QVERIFY(opened);
    QCOMPARE(worker.address, url);
    QCOMPARE(int(count->created), 2);
    QCOMPARE(int(count->deleted), 1);
    QVERIFY(worker.hasStream());
    QVERIFY(worker.hasEncoder());
    QCOMPARE(worker.encoderRequestedSize(), QSize(640, 480));
    QVERIFY(pictureShows(worker));
}

void TestNetworkCamera::stopWithoutStreamDoesNothing()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    networkCamera worker(nullptr);
    QSignalSpy timerStops(&worker, &networkCamera::signalTimerStop);
    worker.slotStopNetworkCamera();
    QCOMPARE(timerStops.count(), 0);
    // Also once a capture timer exists.
    auto count = countStreams(worker);
    QVERIFY(networkcameratest::connect(worker, server.url(QStringLiteral("/h264"))));
    worker.slotStopNetworkCamera();
    QCOMPARE(timerStops.count(), 1);
    QCOMPARE(int(count->deleted), int(count->created));
    worker.slotStopNetworkCamera();
    QCOMPARE(timerStops.count(), 1);
    QCOMPARE(worker.address, server.url(QStringLiteral("/h264")));
}

void TestNetworkCamera::stopEndsAReconnect()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    networkCamera worker(nullptr);
    show(worker);
    // A reconnect that would pause for a minute before each attempt.
    auto restarts = std::make_shared<std::atomic<int>>(0);
    auto count = countStreams(worker, [restarts](ffmpegNetworkCamera &s) { pauseLong(s, restarts); });
    QVERIFY(networkcameratest::connect(worker, server.url(QStringLiteral("/h264"))));
    QVERIFY(pictureShows(worker));
    server.stopListening();
    server.dropClients();
    // The read fails within its limit; the reconnect then pauses.
    QVERIFY(waitFor([restarts] { return *restarts > 0; }));
    QElapsedTimer stopping;
    stopping.start();
    worker.slotStopNetworkCamera();
    QVERIFY2(stopping.elapsed() < 30000, "the stop waited for the reconnect's pause");
    QVERIFY(!worker.hasStream());
    QCOMPARE(int(count->deleted), int(count->created));
    QVERIFY(worker.pictureWidget()->currentImage().isNull());
}

void TestNetworkCamera::encoderEdges()
{
    QTemporaryDir dir;
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    server.setPictureSize(QSize(1280, 720));
    QVERIFY(server.start());
    networkCamera worker(nullptr);
    show(worker);
    auto count = countStreams(worker);
    // Nothing opened yet: no encoder, nothing to encode.
    worker.slotStopEncoding(dir.filePath(QStringLiteral("none.avi")));
    QVERIFY(!worker.hasEncoder());
    networkcameratest::encode(worker);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.avi"))));

    QVERIFY(networkcameratest::connect(worker, server.url(QStringLiteral("/h264"))));
    QCOMPARE(worker.encoderRequestedSize(), QSize(1280, 720));
    QVERIFY(pictureShows(worker));
    for (int i = 0; i < 5; ++i)
        networkcameratest::encode(worker);
    const QString temporary = worker.encoderTemporaryFile();
    QVERIFY(!temporary.isEmpty());
    QSignalSpy sizes(&worker, &networkCamera::signalSendImageSize);
    const QString video = dir.filePath(QStringLiteral("run.avi"));
    worker.slotStopEncoding(video);
    QVERIFY(QFile::exists(video));
    QVERIFY(!QFile::exists(temporary));
    // A fresh encoder, told the stream's size, waits for the next video.
    QVERIFY(worker.hasEncoder());
    QVERIFY(worker.encoderTemporaryFile().isEmpty());
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(worker.encoderRequestedSize(), QSize(1280, 720));

    // Stopped: encoding does nothing, though an encoder remains.
    worker.slotStopNetworkCamera();
    networkcameratest::encode(worker);
    QVERIFY(worker.encoderTemporaryFile().isEmpty());
}

void TestNetworkCamera::tickDuringReconnectIsSkipped()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    networkCamera worker(nullptr);
    show(worker);
    // The reconnect's clean-up waits while it processes the worker's events.
    auto restarts = std::make_shared<std::atomic<int>>(0);
    auto count = countStreams(worker, [restarts](ffmpegNetworkCamera &s) {
        s.cleanupWaitChecks = 20;
        s.cleanupWaitStepMs = 30;
        QObject::connect(&s, &ffmpegNetworkCamera::signalRestartRTSP, [restarts] { ++*restarts; });
    });
    QVERIFY(networkcameratest::connect(worker, server.url(QStringLiteral("/h264"))));
    QVERIFY(pictureShows(worker));
    // Opening may have taken more than one attempt on a busy machine.
    const int opened = count->created;
    MessageLog log;
    server.dropClients();
    QVERIFY(waitFor([restarts] { return *restarts > 0; }));
    // Qt never fires a timer inside its own slot: a capture request posted
    // to the worker is what arrives there during a reconnect.
    QMetaObject::invokeMethod(&worker, "slotCaptureFrame", Qt::QueuedConnection);
    QVERIFY(waitFor([&log] { return log.count(QStringLiteral("ffmpeg capture still running")) > 0; }));
    // The reconnect goes on and opens again.
    QVERIFY(waitFor([&log] { return log.count(QStringLiteral("FFMPEG: initial successful\n")) > 0; }));
    QVERIFY(worker.hasStream());
    QCOMPARE(log.count(QStringLiteral("Network camera stopped")), 0);
    QCOMPARE(int(count->created), opened); // the reconnect keeps its stream
}

void TestNetworkCamera::serverGoneStopsTheCamera()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    networkCamera worker(nullptr);
    show(worker);
    auto count = countStreams(worker);
    const QString url = server.url(QStringLiteral("/h264"));
    QVERIFY(networkcameratest::connect(worker, url));
    QVERIFY(pictureShows(worker));
    MessageLog log;
    server.stopListening();
    server.dropClients();
    QVERIFY(waitFor([count] { return count->deleted == count->created; }, 30000));
    QVERIFY(!worker.hasStream());
    QCOMPARE(log.count(QStringLiteral("Network camera stopped")), 1);
    QVERIFY(worker.pictureWidget()->currentImage().isNull());
    QCOMPARE(worker.address, url);
    // A later stop finds nothing to do.
    worker.slotStopNetworkCamera();
}

void TestNetworkCamera::newConnectionReplacesTheStream()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    networkCamera worker(nullptr);
    show(worker);
    auto count = countStreams(worker);
    QVERIFY(networkcameratest::connect(worker, server.url(QStringLiteral("/h264"))));
    QVERIFY(pictureShows(worker));
    MessageLog log;
    // No stop before: the running capture is ended by the new connection.
    QVERIFY(networkcameratest::connect(worker, server.url(QStringLiteral("/mjpeg"))));
    QCOMPARE(worker.address, server.url(QStringLiteral("/mjpeg")));
    QCOMPARE(int(count->deleted), int(count->created) - 1);
    QCOMPARE(log.count(QStringLiteral("ffmpeg")), 0);
    QVERIFY(pictureShows(worker));
}

void TestNetworkCamera::destructorStopsAReconnect()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    std::shared_ptr<networkcameratest::StreamCount> count;
    QElapsedTimer ending;
    {
        networkCamera worker(nullptr);
        show(worker);
        auto restarts = std::make_shared<std::atomic<int>>(0);
        count = countStreams(worker, [restarts](ffmpegNetworkCamera &s) { pauseLong(s, restarts); });
        QVERIFY(networkcameratest::connect(worker, server.url(QStringLiteral("/h264"))));
        QVERIFY(pictureShows(worker));
        server.stopListening();
        server.dropClients();
        QVERIFY(waitFor([restarts] { return *restarts > 0; }));
        ending.start();
    }
    QVERIFY2(ending.elapsed() < 30000, "the destructor waited for the reconnect's pause");
    QCOMPARE(int(count->deleted), int(count->created));
}

// slotEncode at 20 a second from a thread of its own while the GUI thread
// reconnects, stops and finishes videos and the server drops its clients.
void TestNetworkCamera::threadStorm()
{
    QTemporaryDir dir;
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    networkCamera worker(nullptr);
    show(worker);
    auto count = countStreams(worker);
    const QString url = server.url(QStringLiteral("/h264"));
    std::atomic<bool> quit {false};
    std::atomic<int> encodes {0};
    QThread *sensor = QThread::create([&] {
        while (!quit) {
            networkcameratest::encode(worker);
            ++encodes;
            QThread::msleep(50);
        }
    });
    sensor->start();
    int videos = 0;
    for (int round = 0; round < 6; ++round) {
        worker.slotInitNetworkStream(url);
        QTest::qWait(150);
        if (round % 2 == 0)
            server.dropClients();
        QTest::qWait(100);
        const QString video = dir.filePath(QStringLiteral("v%1.avi").arg(round));
        worker.slotStopEncoding(round % 3 == 2 ? QString() : video);
        videos += QFile::exists(video) ? 1 : 0;
        if (round % 2 == 1)
            worker.slotStopNetworkCamera();
    }
    quit = true;
    sensor->wait();
    delete sensor;
    QVERIFY(encodes > 0);
    QVERIFY(videos > 0);
    worker.slotStopNetworkCamera();
    // A capture that failed on the worker may still be deleting its stream.
    QVERIFY(waitFor([count] { return count->deleted == count->created; }));
}

ORQ_REGISTER_TEST(TestNetworkCamera)
#include "test_networkcamera.moc"
