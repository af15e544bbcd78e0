#include "audioonlypeer.h"
#include "rtspemulator.h"
#include "stampedpicture.h"
#include "testregistry.h"

#include <QTcpSocket>
#include <QUrl>
#include <QtTest>

namespace {

constexpr int kWaitMs = 5000;
const QString user = QStringLiteral("us@er");
const QString password = QStringLiteral("p@ss:w/rd%");

// One RTSP connection spoken by hand, so the server is checked apart from
// the FFmpeg client of the program.
class RtspClient {
public:
    explicit RtspClient(quint16 port, const QString &host = QStringLiteral("127.0.0.1"))
    {
        socket.connectToHost(host, port);
        connected = socket.waitForConnected(kWaitMs);
    }

    // The whole answer, head and body; empty when the server closed first.
    QByteArray ask(const QByteArray &method, const QByteArray &url, const QByteArray &headers = QByteArray())
    {
        socket.write(method + ' ' + url + " RTSP/1.0\r\nCSeq: " + QByteArray::number(++sequence) + "\r\n" + headers
                     + "\r\n");
        QByteArray reply;
        while (socket.state() == QAbstractSocket::ConnectedState || socket.bytesAvailable()) {
            reply += socket.readAll();
            const int end = reply.indexOf("\r\n\r\n");
            if (end >= 0) {
                const QByteArray head = reply.left(end);
                int length = 0;
                for (const QByteArray &line : head.split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toInt();
                if (reply.size() >= end + 4 + length)
                    return reply;
            }
            if (!socket.waitForReadyRead(kWaitMs))
                break;
        }
        return reply;
    }

    bool closedByServer()
    {
        return socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(kWaitMs);
    }

    QTcpSocket socket;
    bool connected = false;
    int sequence = 0;
};

} // namespace

class TestRtspEmulator : public QObject
{
    Q_OBJECT
private slots:
    void listensOnLoopbackOnly();
    void describesEachMount_data();
    void describesEachMount();
    void soundOnlyPeerDescribesAudio();
    void refusesUdp();
    void asksForCredentials_data();
    void asksForCredentials();
    void refusesTheNextConnections();
    void dropsClients();
    void stopsListening();
    void stampsReadBack();
};

void TestRtspEmulator::listensOnLoopbackOnly()
{
    RtspEmulator server;
    QVERIFY(server.start());
    QVERIFY(server.port() != 0);
    QCOMPARE(server.url(QStringLiteral("/h264"), user, password),
             QStringLiteral("rtsp://us%40er:p%40ss%3Aw%2Frd%25@127.0.0.1:%1/h264").arg(server.port()));
    RtspClient client(server.port());
    QVERIFY(client.connected);
    QVERIFY(client.ask("OPTIONS", server.url(QStringLiteral("/h264")).toLatin1()).startsWith("RTSP/1.0 200 OK"));
    // Bound to 127.0.0.1 itself, not to every address.
    RtspClient other(server.port(), QStringLiteral("127.0.0.2"));
    QVERIFY(!other.connected);
}

void TestRtspEmulator::describesEachMount_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QByteArray>("media");
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("h264") << "/h264" << QByteArray("m=video") << QByteArray("H264/90000");
    QTest::newRow("mjpeg") << "/mjpeg" << QByteArray("m=video") << QByteArray("RTP/AVP 26");
}

void TestRtspEmulator::describesEachMount()
{
    QFETCH(QString, mount);
    QFETCH(QByteArray, media);
    QFETCH(QByteArray, encoding);
    RtspEmulator server;
    QVERIFY(server.start());
    RtspClient client(server.port());
    const QByteArray reply = client.ask("DESCRIBE", server.url(mount).toLatin1(), "Accept: application/sdp\r\n");
    QVERIFY2(reply.startsWith("RTSP/1.0 200 OK"), reply.constData());
    QVERIFY(reply.contains(media));
    QVERIFY(reply.contains(encoding));
    QCOMPARE(reply.count("\nm="), 1);
}

void TestRtspEmulator::soundOnlyPeerDescribesAudio()
{
    AudioOnlyPeer peer;
    QVERIFY(peer.listen());
    QVERIFY(peer.url().startsWith(QLatin1String("rtsp://127.0.0.1:")));
    const quint16 port = quint16(QUrl(peer.url()).port());
    for (int connection = 0; connection < 2; ++connection) {
        RtspClient client(port);
        QVERIFY(client.ask("OPTIONS", peer.url().toLatin1()).startsWith("RTSP/1.0 200 OK"));
        const QByteArray reply = client.ask("DESCRIBE", peer.url().toLatin1());
        QVERIFY2(reply.startsWith("RTSP/1.0 200 OK"), reply.constData());
        QVERIFY(reply.contains("\nm=audio") && !reply.contains("\nm=video"));
        QVERIFY(reply.contains("CSeq: 2"));
        QVERIFY(client.ask("SETUP", peer.url().toLatin1() + "/stream=0").startsWith("RTSP/1.0 455"));
    }
    QCOMPARE(peer.describes(), 2);
}

void TestRtspEmulator::refusesUdp()
{
    RtspEmulator server;
    QVERIFY(server.start());
    RtspClient client(server.port());
    const QByteArray url = server.url(QStringLiteral("/h264")).toLatin1();
    QVERIFY(client.ask("DESCRIBE", url).startsWith("RTSP/1.0 200 OK"));
    const QByteArray udp
        = client.ask("SETUP", url + "/stream=0", "Transport: RTP/AVP;unicast;client_port=50000-50001\r\n");
    QVERIFY2(udp.startsWith("RTSP/1.0 461"), udp.constData());
    const QByteArray tcp = client.ask("SETUP", url + "/stream=0", "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n");
    QVERIFY2(tcp.startsWith("RTSP/1.0 200 OK"), tcp.constData());
}

void TestRtspEmulator::asksForCredentials_data()
{
    QTest::addColumn<int>("auth");
    QTest::addColumn<QByteArray>("scheme");
    QTest::newRow("basic") << int(RtspEmulator::Auth::Basic) << QByteArray("WWW-Authenticate: Basic");
    QTest::newRow("digest") << int(RtspEmulator::Auth::Digest) << QByteArray("WWW-Authenticate: Digest");
}

void TestRtspEmulator::asksForCredentials()
{
    QFETCH(int, auth);
    QFETCH(QByteArray, scheme);
    RtspEmulator server;
    server.setCredentials(RtspEmulator::Auth(auth), user, password);
    QVERIFY(server.start());
    RtspClient client(server.port());
    const QByteArray url = server.url(QStringLiteral("/h264")).toLatin1();
    const QByteArray refused = client.ask("DESCRIBE", url);
    QVERIFY2(refused.startsWith("RTSP/1.0 401"), refused.constData());
    QVERIFY(refused.contains(scheme));
    if (RtspEmulator::Auth(auth) == RtspEmulator::Auth::Basic) {
        const QByteArray token = (user + QLatin1Char(':') + password).toUtf8().toBase64();
        QVERIFY(client.ask("DESCRIBE", url, "Authorization: Basic " + token + "\r\n").startsWith("RTSP/1.0 200 OK"));
        const QByteArray wrong = (user + QStringLiteral(":p@ss")).toUtf8().toBase64();
        QVERIFY(client.ask("DESCRIBE", url, "Authorization: Basic " + wrong + "\r\n").startsWith("RTSP/1.0 401"));
    }
}

void TestRtspEmulator::refusesTheNextConnections()
{
    RtspEmulator server;
    QVERIFY(server.start());
    server.refuseConnections(2);
    const QByteArray url = server.url(QStringLiteral("/h264")).toLatin1();
    for (int i = 0; i < 2; ++i) {
        RtspClient refused(server.port());
        QVERIFY(refused.closedByServer());
    }
    RtspClient client(server.port());
    QVERIFY(client.ask("OPTIONS", url).startsWith("RTSP/1.0 200 OK"));
    QCOMPARE(server.connections(), 3);
}

void TestRtspEmulator::dropsClients()
{
    RtspEmulator server;
    QVERIFY(server.start());
    RtspClient client(server.port());
    QVERIFY(client.ask("OPTIONS", server.url(QStringLiteral("/h264")).toLatin1()).startsWith("RTSP/1.0 200 OK"));
    server.dropClients();
    QVERIFY(client.closedByServer());
    // Still listening.
    RtspClient next(server.port());
    QVERIFY(next.ask("OPTIONS", server.url(QStringLiteral("/h264")).toLatin1()).startsWith("RTSP/1.0 200 OK"));
}

void TestRtspEmulator::stopsListening()
{
    RtspEmulator server;
    QVERIFY(server.start());
    server.stopListening();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(!socket.waitForConnected(kWaitMs));
    QCOMPARE(socket.error(), QAbstractSocket::ConnectionRefusedError);
}

// Luma straight to grey RGB (the stamps carry no colour): the index comes
// back with the right stride, and a wrong one is noticed.
void TestRtspEmulator::stampsReadBack()
{
    const QSize size(720, 576);
    const int stride = 2176;
    const QByteArray i420 = stampedpicture::makeI420(size, 0xbeef);
    QByteArray rgb(stride * size.height(), 0);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            std::fill_n(rgb.data() + y * stride + x * 3, 3, i420[y * size.width() + x]);
    const auto *bits = reinterpret_cast<const uchar *>(rgb.constData());
    QCOMPARE(stampedpicture::readRgb24(bits, size.width(), size.height(), stride), 0xbeef);
    QCOMPARE(stampedpicture::readRgb24(bits, size.width(), size.height(), size.width() * 3), -1);
    QCOMPARE(stampedpicture::readRgb24(nullptr, size.width(), size.height(), stride), -1);
}

ORQ_REGISTER_TEST(TestRtspEmulator)
#include "test_rtspemulator.moc"
