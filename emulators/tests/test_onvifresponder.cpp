#include "discoveryresponder.h"
#include "onvifresponder.h"
#include "testregistry.h"

#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

namespace {

constexpr int kWaitMs = 5000;

// Sends raw bytes and reads what comes back until the responder closes.
QByteArray exchange(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!socket.waitForConnected(kWaitMs))
        return QByteArray();
    socket.write(request);
    QByteArray reply;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(kWaitMs))
        reply += socket.readAll();
    return reply + socket.readAll();
}

QByteArray post(const QByteArray &action, const QByteArray &body, const QByteArray &extraHead = QByteArray())
{
    return "POST /onvif/services HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/soap+xml; action=\""
        + action + "\"\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHead + "\r\n" + body;
}

const QByteArray clockAction = "http://www.onvif.org/ver10/device/wsdl/GetSystemDateAndTime";

} // namespace

class TestOnvifResponder : public QObject
{
    Q_OBJECT
private slots:
    void loopbackOnly();
    void answersTheClock();
    void badRequests_data();
    void badRequests();
    void tokenRequired();
    void discoveryAnswers();
};

void TestOnvifResponder::loopbackOnly()
{
    OnvifResponder onvif;
    QVERIFY(!onvif.listen(QHostAddress(QHostAddress::AnyIPv4)));
    QVERIFY(onvif.errorString().contains(QLatin1String("127.0.0.1")));
    DiscoveryResponder discovery;
    QVERIFY(!discovery.listen(QHostAddress(QStringLiteral("239.255.255.250"))));
    QVERIFY(discovery.listen());
    QVERIFY(discovery.port() != 0);
}

void TestOnvifResponder::answersTheClock()
{
    OnvifResponder onvif;
    QVERIFY(onvif.listen());
    const QByteArray reply = exchange(onvif.port(), post(clockAction, "<s:Envelope/>"));
    QVERIFY(reply.startsWith("HTTP/1.1 200 OK\r\n"));
    QVERIFY(reply.contains("<tt:UTCDateTime>"));
    QCOMPARE(onvif.state().requests().size(), 1);
    QCOMPARE(onvif.state().requests().first().operation, OnvifOperation::GetSystemDateAndTime);
    QCOMPARE(onvif.state().requests().first().body, QByteArray("<s:Envelope/>"));
}

void TestOnvifResponder::badRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("head over the bound") << post(clockAction, "", "X-Long: " + QByteArray(20000, 'a') + "\r\n")
                                         << QByteArray("HTTP/1.1 400");
    QTest::newRow("body over the bound") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n")
                                         << QByteArray("HTTP/1.1 400");
    QTest::newRow("length not a number") << QByteArray("POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n")
                                         << QByteArray("HTTP/1.1 400");
    QTest::newRow("unknown action") << post("urn:other", "<x/>") << QByteArray("HTTP/1.1 400");
    QTest::newRow("not a POST") << QByteArray("GET / HTTP/1.1\r\nContent-Type: application/soap+xml; action=\""
                                              + clockAction + "\"\r\n\r\n")
                                << QByteArray("HTTP/1.1 405");
}

void TestOnvifResponder::badRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    OnvifResponder onvif;
    QVERIFY(onvif.listen());
    QVERIFY(exchange(onvif.port(), request).startsWith(status));
}

void TestOnvifResponder::tokenRequired()
{
    OnvifResponder onvif;
    QVERIFY(onvif.listen());
    const QByteArray reply
        = exchange(onvif.port(), post("http://www.onvif.org/ver10/media/wsdl/GetProfiles", "<s:Envelope/>"));
    QVERIFY(reply.startsWith("HTTP/1.1 400"));
    QVERIFY(reply.contains("ter:NotAuthorized"));
    QCOMPARE(onvif.state().requests().first().refusal, QStringLiteral("no UsernameToken"));
}

void TestOnvifResponder::discoveryAnswers()
{
    DiscoveryResponder discovery;
    QVERIFY(discovery.listen());
    QUdpSocket socket;
    QVERIFY(socket.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const QByteArray probe = "<a:MessageID>uuid:{1}</a:MessageID>";
    socket.writeDatagram(probe, QHostAddress(QHostAddress::LocalHost), discovery.port());
    QTRY_VERIFY_WITH_TIMEOUT(socket.hasPendingDatagrams(), kWaitMs);
    const QByteArray match = socket.receiveDatagram().data();
    QVERIFY(match.contains("<a:RelatesTo>uuid:{1}</a:RelatesTo>"));
    QCOMPARE(discovery.received(), QList<QByteArray>{probe});
}

ORQ_REGISTER_TEST(TestOnvifResponder)
#include "test_onvifresponder.moc"
