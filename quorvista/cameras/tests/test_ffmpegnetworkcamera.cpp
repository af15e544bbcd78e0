#include "audioonlypeer.h"
#include "ffmpegnetworkcamera.h"
#include "rtspemulator.h"
#include "rtsptestsupport.h"
#include "silentpeer.h"
#include "testregistry.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using rtsptest::captureStamp;
using rtsptest::CaptureLoop;
using rtsptest::captureUntilRestart;
using rtsptest::MessageLog;
using rtsptest::shortenLimits;
using rtsptest::stamp;

namespace {

const QString user = QStringLiteral("us@er");
const QString password = QStringLiteral("p@ss:w/rd%");

// A port that nothing listens on.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// Opens with a minute's limits: false, long before they would end.
bool failsAtOnce(const QString &url)
{
    ffmpegNetworkCamera stream;
    stream.openLimitMs = 60000;
    stream.infoLimitMs = 60000;
    QElapsedTimer timer;
    timer.start();
    return !stream.openStream(url) && timer.elapsed() < 30000;
}

bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace

class TestFfmpegNetworkCamera : public QObject
{
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void silentPeerFailsAtTheOpenLimit();
    void closedPortFailsAtOnce();
    void soundOnlyCameraFailsAtOnce();
    void otherSchemesAreRefusedWithoutIo_data();
    void otherSchemesAreRefusedWithoutIo();
    void frameSizeFollowsTheLastOpen();
    void indicesRise_data();
    void indicesRise();
    void shortStallNeedsNoReconnect();
    void longStallReconnects();
    void droppedClientsReconnect_data();
    void droppedClientsReconnect();
    void stoppedServerGetsFiveAttempts();
    void sizeChangeKeepsTheBuffer_data();
    void sizeChangeKeepsTheBuffer();
    void deleteStopsAtOnce_data();
    void deleteStopsAtOnce();
};

void TestFfmpegNetworkCamera::opening_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("auth");
    QTest::addColumn<QString>("givenPassword");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("rowBytes"); // or, failing, the line that says why
    QTest::addColumn<QString>("failure");
    const int none = int(RtspEmulator::Auth::None);
    const int basic = int(RtspEmulator::Auth::Basic);
    const int digest = int(RtspEmulator::Auth::Digest);
    const QString cannotOpen = QStringLiteral("FFMPEG: Can not open this file\n");
    QTest::newRow("h264") << "/h264" << QSize(640, 480) << none << QString() << true << 1920 << QString();
    QTest::newRow("mjpeg") << "/mjpeg" << QSize(640, 480) << none << QString() << true << 1920 << QString();
    QTest::newRow("h264 1280 wide") << "/h264" << QSize(1280, 720) << none << QString() << true << 3840 << QString();
    // 2160 bytes, rounded up to 32.
    QTest::newRow("h264 720 wide") << "/h264" << QSize(720, 576) << none << QString() << true << 2176 << QString();
    QTest::newRow("mjpeg 720 wide") << "/mjpeg" << QSize(720, 576) << none << QString() << true << 2176 << QString();
    QTest::newRow("basic") << "/h264" << QSize(640, 480) << basic << password << true << 1920 << QString();
    QTest::newRow("digest") << "/h264" << QSize(640, 480) << digest << password << true << 1920 << QString();
    QTest::newRow("basic, wrong password")
        << "/h264" << QSize(640, 480) << basic << "p@ss" << false << 0 << cannotOpen;
    QTest::newRow("digest, wrong password")
        << "/h264" << QSize(640, 480) << digest << "p@ss" << false << 0 << cannotOpen;
    // Sizes come from the peer: a side beyond 8192 makes no buffer (the
    // server's encoder takes no picture wider than 8192).
    QTest::newRow("8192 wide") << "/h264" << QSize(8192, 64) << none << QString() << true << 24576 << QString();
    QTest::newRow("8194 high") << "/h264" << QSize(64, 8194) << none << QString() << false << 0
                               << QStringLiteral("FFMPEG: Wrong Picture size\n");
    QTest::newRow("no such mount")
        << "/nothing" << QSize(640, 480) << none << QString() << false << 0 << cannotOpen;
}

void TestFfmpegNetworkCamera::opening()
{
    QFETCH(QString, mount);
    QFETCH(QSize, size);
    QFETCH(int, auth);
    QFETCH(QString, givenPassword);
    QFETCH(bool, opens);
    QFETCH(int, rowBytes);
    QFETCH(QString, failure);
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    server.setPictureSize(size);
    server.setCredentials(RtspEmulator::Auth(auth), user, password);
    QVERIFY(server.start());
    MessageLog log;
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    const QString url = auth ? server.url(mount, user, givenPassword) : server.url(mount);
    QCOMPARE(opens ? rtsptest::open(stream, url) : stream.openStream(url), opens);
    QCOMPARE(bool(stream.opened), opens);
    // The URL carries the credentials: no line may show them.
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(QLatin1String("127.0.0.1")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("p@ss")) && !line.contains(QLatin1String("p%40ss")), qPrintable(line));
    }
    if (!opens) {
        QCOMPARE(log.count(failure), 1);
        return;
    }
    QCOMPARE(log.count(QStringLiteral("FFMPEG: initial successful\n")), 1);
    QCOMPARE(stream.frameSize(), size);
    QCOMPARE(stream.rgbFrame->linesize[0], rowBytes);
    // Stamps read with that stride agree at the top and the bottom: unsheared.
    QVERIFY(captureStamp(stream) >= 0);
}

void TestFfmpegNetworkCamera::silentPeerFailsAtTheOpenLimit()
{
    SilentPeer peer;
    QVERIFY(peer.listen());
    MessageLog log;
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    stream.openLimitMs = 600;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!stream.openStream(QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(peer.port())));
    // The open limit ends it, not anything sooner.
    QVERIFY(timer.elapsed() >= 600);
    QCOMPARE(log.count(QStringLiteral("FFMPEG: Can not open this file\n")), 1);
    QCOMPARE(stream.frameSize(), QSize(640, 480));
}

void TestFfmpegNetworkCamera::closedPortFailsAtOnce()
{
    MessageLog log;
    QVERIFY(failsAtOnce(QStringLiteral("rtsp://127.0.0.1:%1/h264").arg(closedPort())));
    QCOMPARE(log.count(QStringLiteral("FFMPEG: Can not open this file\n")), 1);
}

// Video only is set up: a camera with sound only fails at the open.
void TestFfmpegNetworkCamera::soundOnlyCameraFailsAtOnce()
{
    AudioOnlyPeer peer;
    QVERIFY(peer.listen());
    MessageLog log;
    QVERIFY(failsAtOnce(peer.url()));
    QCOMPARE(peer.describes(), 1);
    QCOMPARE(log.count(QStringLiteral("FFMPEG: Can not open this file\n")), 1);
}

void TestFfmpegNetworkCamera::otherSchemesAreRefusedWithoutIo_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("overTcp");
    // %1: a picture FFmpeg could open as a file; %2: a listening port.
    QTest::newRow("file") << "file:%1" << false;
    QTest::newRow("bare path") << "%1" << false;
    QTest::newRow("concat") << "concat:%1|%1" << false;
    QTest::newRow("http") << "http://127.0.0.1:%2/h264" << true;
    QTest::newRow("tcp") << "tcp://127.0.0.1:%2" << true;
    QTest::newRow("concat of http") << "concat:http://127.0.0.1:%2/a|http://127.0.0.1:%2/b" << true;
    QTest::newRow("rtp") << "rtp://127.0.0.1:%2" << false;
}

void TestFfmpegNetworkCamera::otherSchemesAreRefusedWithoutIo()
{
    QFETCH(QString, url);
    QFETCH(bool, overTcp);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("still.png"));
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(Qt::gray);
    QVERIFY(image.save(picture));
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost));
    MessageLog log;
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    QVERIFY(!stream.openStream(url.arg(picture).arg(listener.serverPort())));
    QCOMPARE(log.count(QStringLiteral("FFMPEG: Can not open this file\n")), 1);
    QVERIFY(!log.lines().contains(QStringLiteral("Find stream...")));
    if (overTcp) {
        QTest::qWait(50);
        QVERIFY(!listener.hasPendingConnections());
    }
}

void TestFfmpegNetworkCamera::frameSizeFollowsTheLastOpen()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    server.setPictureSize(QSize(720, 576));
    QVERIFY(server.start());
    auto *stream = new ffmpegNetworkCamera;
    shortenLimits(*stream);
    QCOMPARE(stream->frameSize(), QSize(640, 480));
    QVERIFY(rtsptest::open(*stream, server.url(QStringLiteral("/mjpeg"))));
    QCOMPARE(stream->frameSize(), QSize(720, 576));
    // A reconnect frees the codec parameters; the size is asked from
    // another thread meanwhile.
    server.stopListening();
    server.dropClients();
    std::atomic<bool> reading {true};
    std::unique_ptr<QThread> asker(QThread::create([&] {
        while (reading) {
            const QSize size = stream->frameSize();
            if (size != QSize(720, 576) && size != QSize(640, 480))
                qFatal("frameSize gave a mixed size");
        }
    }));
    // The asker reads this frame's locals: it ends before they go, also
    // when a check below fails.
    const auto stopAsker = qScopeGuard([&] {
        reading = false;
        asker->wait();
        delete stream;
    });
    asker->start();
    // Pictures already on the way may still be read before the drop shows.
    bool captured = true;
    for (int i = 0; i < 50 && captured; ++i)
        captured = stream->captureFrame();
    QVERIFY(!captured);
    QCOMPARE(stream->frameSize(), QSize(640, 480));
}

void TestFfmpegNetworkCamera::indicesRise_data()
{
    QTest::addColumn<QString>("mount");
    QTest::newRow("h264") << "/h264";
    QTest::newRow("mjpeg") << "/mjpeg";
}

void TestFfmpegNetworkCamera::indicesRise()
{
    QFETCH(QString, mount);
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    QVERIFY(rtsptest::open(stream, server.url(mount)));
    int previous = captureStamp(stream);
    QVERIFY(previous >= 0);
    for (int i = 0; i < 8; ++i) {
        const int next = captureStamp(stream, previous);
        QVERIFY2(next > previous, qPrintable(QStringLiteral("%1 after %2").arg(next).arg(previous)));
        previous = next;
    }
}

void TestFfmpegNetworkCamera::shortStallNeedsNoReconnect()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    QSignalSpy restarts(&stream, &ffmpegNetworkCamera::signalRestartRTSP);
    QVERIFY(rtsptest::open(stream, server.url(QStringLiteral("/h264"))));
    const int before = captureStamp(stream);
    QVERIFY(before >= 0);
    server.setStalled(true);
    QThread *resume = QThread::create([&server] {
        QThread::msleep(250);
        server.setStalled(false);
    });
    resume->start();
    QVERIFY(captureStamp(stream, before) > before);
    resume->wait();
    delete resume;
    QCOMPARE(restarts.count(), 0);
    QCOMPARE(server.connections(), 1);
}

void TestFfmpegNetworkCamera::longStallReconnects()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    // The stall ends once the stream has noticed it.
    connect(&stream, &ffmpegNetworkCamera::signalRestartRTSP, [&server] { server.setStalled(false); });
    std::atomic<int> restarts {0};
    connect(&stream, &ffmpegNetworkCamera::signalRestartRTSP, [&restarts] { ++restarts; });
    QVERIFY(rtsptest::open(stream, server.url(QStringLiteral("/h264"))));
    const int before = captureStamp(stream);
    QVERIFY(before >= 0);
    server.setStalled(true);
    QVERIFY(captureUntilRestart(stream, restarts));
    QVERIFY(captureStamp(stream, before) > before);
    QCOMPARE(int(restarts), 1);
    // A new connection (two, when the first open's analysis fell short).
    QVERIFY(server.connections() >= 2);
    QVERIFY(stream.opened);
}

void TestFfmpegNetworkCamera::droppedClientsReconnect_data()
{
    QTest::addColumn<int>("refused");
    QTest::newRow("at once") << 0;
    QTest::newRow("after three refusals") << 3;
}

void TestFfmpegNetworkCamera::droppedClientsReconnect()
{
    QFETCH(int, refused);
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    MessageLog log;
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    std::atomic<int> restarts {0};
    connect(&stream, &ffmpegNetworkCamera::signalRestartRTSP, [&restarts] { ++restarts; });
    QVERIFY(rtsptest::open(stream, server.url(QStringLiteral("/mjpeg"))));
    const int before = captureStamp(stream);
    QVERIFY(before >= 0);
    server.refuseConnections(refused);
    server.dropClients();
    QVERIFY(captureUntilRestart(stream, restarts));
    QVERIFY(stream.opened);
    QVERIFY(captureStamp(stream, before) > before);
    QCOMPARE(int(restarts), 1);
    // One attempt per refusal, then one that opens (now and then one more:
    // see rtsptest::open).
    QVERIFY(log.count(QStringLiteral("Trying to Reconnect...")) >= refused + 1);
    QVERIFY(log.count(QStringLiteral("Trying to Reconnect...")) <= refused + 2);
    QVERIFY(server.connections() >= 2 + refused);
}

void TestFfmpegNetworkCamera::stoppedServerGetsFiveAttempts()
{
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    MessageLog log;
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    QSignalSpy restarts(&stream, &ffmpegNetworkCamera::signalRestartRTSP);
    QVERIFY(rtsptest::open(stream, server.url(QStringLiteral("/h264"))));
    QVERIFY(captureStamp(stream) >= 0);
    server.stopListening();
    server.dropClients();
    int captures = 0;
    while (captures < 200 && stream.captureFrame())
        ++captures;
    QVERIFY(captures < 200);
    QCOMPARE(restarts.count(), 1);
    QCOMPARE(log.count(QStringLiteral("Trying to Reconnect...")), 5);
    QCOMPARE(log.count(QStringLiteral("FFMPEG: Can not open this file\n")), 5);
    QVERIFY(!stream.opened);
    // Closed: later captures fail at once.
    QVERIFY(!stream.captureFrame());
}

void TestFfmpegNetworkCamera::sizeChangeKeepsTheBuffer_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QSize>("changed");
    QTest::newRow("h264 smaller") << "/h264" << QSize(320, 240);
    QTest::newRow("h264 larger") << "/h264" << QSize(1280, 720);
    QTest::newRow("mjpeg smaller") << "/mjpeg" << QSize(320, 240);
    QTest::newRow("mjpeg larger") << "/mjpeg" << QSize(1280, 720);
}

void TestFfmpegNetworkCamera::sizeChangeKeepsTheBuffer()
{
    QFETCH(QString, mount);
    QFETCH(QSize, changed);
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    server.setPictureSize(QSize(640, 480));
    QVERIFY(server.start());
    ffmpegNetworkCamera stream;
    shortenLimits(stream);
    QVERIFY(rtsptest::open(stream, server.url(mount)));
    int previous = captureStamp(stream);
    QVERIFY(previous >= 0);
    server.setPictureSize(changed);
    // Pictures of the new size are scaled into the buffer of the old one.
    for (int i = 0; i < 12; ++i) {
        const int next = captureStamp(stream, previous);
        QVERIFY(next > previous);
        previous = next;
    }
    QCOMPARE(stream.frameSize(), QSize(640, 480));
    QCOMPARE(stream.width, 640);
    QCOMPARE(stream.rgbFrame->linesize[0], 1920);
}

namespace {
enum StopPhase { WhileCapturing, MidStall, MidReconnectPause, MidCleanupWait, MidReconnectOpen };
}

void TestFfmpegNetworkCamera::deleteStopsAtOnce_data()
{
    QTest::addColumn<int>("phase");
    QTest::newRow("while capturing") << int(WhileCapturing);
    QTest::newRow("mid-stall") << int(MidStall);
    QTest::newRow("mid-reconnect, pause") << int(MidReconnectPause);
    QTest::newRow("mid-reconnect, clean-up wait") << int(MidCleanupWait);
    QTest::newRow("mid-reconnect, open") << int(MidReconnectOpen);
}

// Each phase gets a minute; the stop must not wait for it.
void TestFfmpegNetworkCamera::deleteStopsAtOnce()
{
    QFETCH(int, phase);
    const int minute = 60000;
    RtspEmulator server;
    server.setPictureRate(rtsptest::testRate);
    QVERIFY(server.start());
    auto *stream = new ffmpegNetworkCamera;
    shortenLimits(*stream);
    QVERIFY(rtsptest::open(*stream, server.url(QStringLiteral("/h264"))));
    std::atomic<bool> restarted {false};
    connect(stream, &ffmpegNetworkCamera::signalRestartRTSP, [&restarted] { restarted = true; });
    switch (phase) {
    case MidStall:
        stream->readLimitMs = minute;
        break;
    case MidReconnectPause:
        stream->reconnectPauseMs = minute;
        break;
    case MidCleanupWait:
        stream->cleanupWaitChecks = 10;
        stream->cleanupWaitStepMs = minute;
        break;
    case MidReconnectOpen:
        stream->openLimitMs = minute;
        stream->infoLimitMs = minute;
        break;
    default:
        break;
    }
    auto *loop = new CaptureLoop(stream);
    QVERIFY(waitFor([&] { return loop->captures > 3; }));
    switch (phase) {
    case MidStall:
        server.setStalled(true);
        QTest::qWait(300);
        break;
    case MidReconnectPause:
    case MidCleanupWait:
        server.dropClients();
        QVERIFY(waitFor([&] { return bool(restarted); }));
        QTest::qWait(100);
        break;
    case MidReconnectOpen:
        // The server answers but sends no pictures: the search for the
        // stream's information waits.
        server.setStalled(true);
        server.dropClients();
        QVERIFY(waitFor([&] { return bool(restarted) && server.connections() >= 2; }));
        QTest::qWait(200);
        break;
    default:
        break;
    }
    QVERIFY(stream->capturing || phase == WhileCapturing);
    loop->quit = true;
    QElapsedTimer timer;
    timer.start();
    delete stream;
    QVERIFY2(timer.elapsed() < minute / 2, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(loop->finished(minute / 2));
    QVERIFY(!loop->failed);
    delete loop;
}

ORQ_REGISTER_TEST(TestFfmpegNetworkCamera)
#include "test_ffmpegnetworkcamera.moc"
