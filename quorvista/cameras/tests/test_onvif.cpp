#include "onvif.h"
#include "onvifreply.h"
#include "onviftestsupport.h"
#include "testregistry.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace onviftest;

namespace {

const QDateTime fixedClock(QDate(2026, 3, 14), QTime(9, 26, 53, 589), Qt::UTC);
const QString fixedCreated = QStringLiteral("2026-03-14T09:26:53Z");
// The fixed random source gives the bytes 0, 1, 2, ... 21.
const QString fixedNonce = QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhMUFQ==");

QString expectedDigest(const QString &pw)
{
    QByteArray nonce;
    for (int i = 0; i < 22; ++i)
        nonce.append(char(i));
    return QString::fromLatin1(
        QCryptographicHash::hash(nonce + fixedCreated.toUtf8() + pw.toUtf8(), QCryptographicHash::Sha1).toBase64());
}

const QString envelopeStart = QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\">");
const QString bodyStart = QStringLiteral("<s:Body xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">");
const QString ending = QStringLiteral("</s:Body></s:Envelope>");

QString expectedHeader(const QString &escapedUser, const QString &digest)
{
    return QStringLiteral(
               "<s:Header><Security s:mustUnderstand=\"1\" xmlns=\"http://docs.oasis-open.org/wss/2004/01/"
               "oasis-200401-wss-wssecurity-secext-1.0.xsd\"><UsernameToken><Username>")
        + escapedUser
        + QStringLiteral("</Username><Password Type=\"http://docs.oasis-open.org/wss/2004/01/"
                         "oasis-200401-wss-username-token-profile-1.0#PasswordDigest\">")
        + digest
        + QStringLiteral("</Password><Nonce EncodingType=\"http://docs.oasis-open.org/wss/2004/01/"
                         "oasis-200401-wss-soap-message-security-1.0#Base64Binary\">")
        + fixedNonce
        + QStringLiteral("</Nonce><Created xmlns=\"http://docs.oasis-open.org/wss/2004/01/"
                         "oasis-200401-wss-wssecurity-utility-1.0.xsd\">")
        + fixedCreated + QStringLiteral("</Created></UsernameToken></Security></s:Header>");
}

void fixClientClockAndRandom(onvif &client)
{
    client.clock = [] { return fixedClock.toLocalTime(); };
    auto counter = std::make_shared<quint32>(0);
    client.random = [counter] { return (*counter)++ | 0xab00u; }; // only the low byte counts
}

} // namespace

class TestOnvif : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goldenRequests_data();
    void goldenRequests();
    void digestVerifies();
    void createdFollowsCameraClock();
    void freshNoncePerRequest();
    void clockUnderOtherPrefix();
    void profiles();
    void streamUriOfFirstProfile();
    void deviceInformation_data();
    void deviceInformation();
    void clockNesting_data();
    void clockNesting();

private:
    std::unique_ptr<OnvifResponder> m_responder;
};

void TestOnvif::init()
{
    m_responder = startResponder();
}

void TestOnvif::cleanup()
{
    m_responder.reset();
}

void TestOnvif::goldenRequests_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");

    const QString oddUser = QStringLiteral("a&b<c>\"d");
    const QString escapedOdd = QStringLiteral("a&amp;b&lt;c&gt;\"d");
    const QString digest = expectedDigest(password);

    QTest::newRow("GetSystemDateAndTime")
        << 0 << user
        << (envelopeStart + bodyStart
            + QStringLiteral("<GetSystemDateAndTime xmlns=\"http://www.onvif.org/ver10/device/wsdl\"/>") + ending)
               .toUtf8()
        << QByteArray("application/soap+xml; charset=UTF-8; "
                      "action=\"http://www.onvif.org/ver10/device/wsdl/GetSystemDateAndTime\"");
    QTest::newRow("GetProfiles")
        << 1 << oddUser
        << (envelopeStart + expectedHeader(escapedOdd, digest) + bodyStart
            + QStringLiteral("<GetProfiles xmlns=\"http://www.onvif.org/ver10/media/wsdl\"/>") + ending)
               .toUtf8()
        << QByteArray("application/soap+xml; charset=UTF-8; action=\"http://www.onvif.org/ver10/media/wsdl/GetProfiles\"");
    QTest::newRow("GetDeviceInformation")
        << 2 << oddUser
        << (envelopeStart + expectedHeader(escapedOdd, digest) + bodyStart
            + QStringLiteral("<GetDeviceInformation xmlns=\"http://www.onvif.org/ver10/device/wsdl\"/>") + ending)
               .toUtf8()
        << QByteArray("application/soap+xml; charset=utf-8; "
                      "action=\"http://www.onvif.org/ver10/device/wsdl/GetDeviceInformation\"");
    QTest::newRow("GetStreamUri before any profile")
        << 3 << user
        << (envelopeStart + expectedHeader(user, digest) + bodyStart
            + QStringLiteral("<GetStreamUri xmlns=\"http://www.onvif.org/ver10/media/wsdl\"><StreamSetup>"
                             "<Stream xmlns=\"http://www.onvif.org/ver10/schema\">RTP-Unicast</Stream>"
                             "<Transport xmlns=\"http://www.onvif.org/ver10/schema\"><Protocol>RTSP</Protocol>"
                             "</Transport></StreamSetup><ProfileToken></ProfileToken></GetStreamUri>")
            + ending)
               .toUtf8()
        << QByteArray("application/soap+xml; charset=utf-8; action=\"http://www.onvif.org/ver10/media/wsdl/GetStreamUri\"");
}

void TestOnvif::goldenRequests()
{
    QFETCH(int, operation);
    QFETCH(QString, username);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);

    onvif client;
    fixClientClockAndRandom(client);
    const QString url = m_responder->url();
    QString a, b, c, d, e;
    switch (operation) {
    case 0: client.getSystemDateAndTime(url); break;
    case 1: client.getProfiles(url, username, password); break;
    case 2: client.getDeviceInformation(url, username, password, &a, &b, &c, &d, &e); break;
    case 3: client.getStreamUri(url, username, password); break;
    }
    const auto requests = m_responder->state().requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().body, body);
    QCOMPARE(requests.first().contentType, contentType);
    QCOMPARE(requests.first().target, QByteArray("/onvif/services"));
    if (operation != 0) {
        QCOMPARE(client.nonce.size(), 22);
        QCOMPARE(client.created, fixedClock); // the text has whole seconds
    }
}

void TestOnvif::digestVerifies()
{
    onvif client;
    QVERIFY(client.getSystemDateAndTime(m_responder->url()));
    QVERIFY(client.getProfiles(m_responder->url(), user, password));
    const auto requests = m_responder->state().requests();
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests.at(1).token.present);
    QCOMPARE(requests.at(1).refusal, QString());

    // A wrong password is refused by the camera: no profile.
    QVERIFY(!client.getProfiles(m_responder->url(), user, QStringLiteral("wrong")));
    QCOMPARE(m_responder->state().requests().last().refusal, QStringLiteral("digest does not match"));
}

void TestOnvif::createdFollowsCameraClock()
{
    m_responder->state().setClockOffsetMs(90000);
    onvif client;
    // Without the camera's clock the token is refused as too far off.
    QVERIFY(!client.getProfiles(m_responder->url(), user, password));
    QVERIFY(client.getSystemDateAndTime(m_responder->url()));
    QVERIFY(qAbs(client.clockOffsetMs - 90000) < 1500);
    QVERIFY(client.getProfiles(m_responder->url(), user, password));

    const auto logged = m_responder->state().requests().last();
    QCOMPARE(logged.refusal, QString()); // so the text hashed is the text sent
    const QString created = logged.token.created;
    QCOMPARE(created.size(), 20);
    QVERIFY(created.endsWith(QLatin1Char('Z')));
    QCOMPARE(created, client.created.toString(Qt::ISODate));
    const QDateTime sent = QDateTime::fromString(created, Qt::ISODate);
    const qint64 ahead = QDateTime::currentDateTimeUtc().secsTo(sent);
    QVERIFY2(ahead >= 88 && ahead <= 91, qPrintable(QString::number(ahead)));
}

void TestOnvif::freshNoncePerRequest()
{
    onvif client;
    QVERIFY(client.getProfiles(m_responder->url(), user, password));
    QVERIFY(client.getProfiles(m_responder->url(), user, password));
    const auto requests = m_responder->state().requests();
    QCOMPARE(requests.size(), 2);
    for (const auto &r : requests) {
        QCOMPARE(r.token.nonce.size(), 32);
        QCOMPARE(r.token.password.size(), 28);
        QCOMPARE(r.refusal, QString()); // the camera remembers nonces
    }
    QVERIFY(requests.at(0).token.nonce != requests.at(1).token.nonce);

    // A client whose nonces repeat is refused the second time.
    onvif repeating;
    repeating.random = [] { return 7u; };
    QVERIFY(repeating.getProfiles(m_responder->url(), user, password));
    QVERIFY(!repeating.getProfiles(m_responder->url(), user, password));
    QCOMPARE(m_responder->state().requests().last().refusal, QStringLiteral("nonce seen before"));
}

void TestOnvif::clockUnderOtherPrefix()
{
    m_responder->state().setFault(OnvifOperation::GetSystemDateAndTime, OnvifFault::OtherClockPrefix);
    onvif client;
    client.clockOffsetMs = 12345;
    QVERIFY(client.getSystemDateAndTime(m_responder->url()));
    QCOMPARE(client.clockOffsetMs, qint64(0));
}

void TestOnvif::profiles()
{
    onvif client;
    m_responder->state().setFault(OnvifOperation::GetProfiles, OnvifFault::TwoProfiles);
    QVERIFY(client.getProfiles(m_responder->url(), user, password));
    QCOMPARE(client.profileToken, QStringLiteral("first_profile"));

    m_responder->state().setFault(OnvifOperation::GetProfiles, OnvifFault::NoProfile);
    QVERIFY(!client.getProfiles(m_responder->url(), user, password));
    QCOMPARE(client.profileToken, QStringLiteral("first_profile"));
}

void TestOnvif::streamUriOfFirstProfile()
{
    m_responder->state().setStreamUri(QStringLiteral("rtsp://127.0.0.1:8554/live?a=1&b=2"));
    onvif client;
    QVERIFY(client.getSystemDateAndTime(m_responder->url()));
    QVERIFY(client.getProfiles(m_responder->url(), user, password));
    QCOMPARE(client.getStreamUri(m_responder->url(), user, password),
             QStringLiteral("rtsp://127.0.0.1:8554/live?a=1&b=2"));
    const auto last = m_responder->state().requests().last();
    QCOMPARE(last.refusal, QString());
    QVERIFY(last.body.contains("<ProfileToken>MainProfile</ProfileToken>"));
}

void TestOnvif::deviceInformation_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all fields") << int(OnvifFault::None)
                                << QStringList{"Korvanex", "KX-Cam 200", "2.4.1", "KX2000417", "HW-7"};
    QTest::newRow("no HardwareId") << int(OnvifFault::MissingHardwareId)
                                   << QStringList{"Korvanex", "KX-Cam 200", "2.4.1", "KX2000417", ""};
    QTest::newRow("later element wins")
        << int(OnvifFault::DuplicatedElements)
        << QStringList{"Korvanex (2)", "KX-Cam 200 (2)", "2.4.1 (2)", "KX2000417 (2)", "HW-7 (2)"};
}

void TestOnvif::deviceInformation()
{
    QFETCH(int, fault);
    QFETCH(QStringList, expected);
    m_responder->state().setFault(OnvifOperation::GetDeviceInformation, OnvifFault(fault));
    onvif client;
    QString out[5] = {"old", "old", "old", "old", "old"};
    QVERIFY(client.getDeviceInformation(m_responder->url(), user, password, &out[0], &out[1], &out[2], &out[3],
                                        &out[4]));
    QCOMPARE(QStringList(std::begin(out), std::end(out)), expected);
    QCOMPARE(m_responder->state().requests().last().refusal, QString());
}

void TestOnvif::clockNesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("read");
    QTest::newRow("64 levels are read") << 64 << true;
    QTest::newRow("65 levels are not") << 65 << false;
}

void TestOnvif::clockNesting()
{
    QFETCH(int, depth);
    QFETCH(bool, read);
    // The Hour element itself is the deepest level, the root the first.
    QByteArray body = "<r><tt:Year>2026</tt:Year><tt:Month>5</tt:Month><tt:Day>4</tt:Day>";
    for (int i = 0; i < depth - 2; ++i)
        body += "<tt:n>";
    body += "<tt:Hour>7</tt:Hour>";
    for (int i = 0; i < depth - 2; ++i)
        body += "</tt:n>";
    body += "</r>";
    const QDateTime t = onvifreply::cameraTime(body);
    QCOMPARE(t.isValid() && t.time().hour() == 7, read);
}

ORQ_REGISTER_TEST(TestOnvif)
#include "test_onvif.moc"
