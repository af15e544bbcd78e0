#include "camerastreamurl.h"
#include "onviftestsupport.h"
#include "testregistry.h"

#include <QtTest>

class TestCameraStreamUrl : public QObject
{
    Q_OBJECT
private slots:
    void url_data();
    void url();
    void credentialsComeBack_data();
    void credentialsComeBack();
};

void TestCameraStreamUrl::url_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("strange");

    QTest::newRow("no credentials: verbatim") << "rtsp://127.0.0.1:554/live stream?x=%zz" << "" << ""
                                              << "rtsp://127.0.0.1:554/live stream?x=%zz" << false;
    QTest::newRow("no credentials, no scheme") << "127.0.0.1/live" << "" << "" << "127.0.0.1/live" << false;
    QTest::newRow("plain") << "rtsp://127.0.0.1:554/live" << "admin" << "secret"
                           << "rtsp://admin:secret@127.0.0.1:554/live" << false;
    QTest::newRow("empty password") << "rtsp://127.0.0.1/live" << "admin" << ""
                                    << "rtsp://admin:@127.0.0.1/live" << false;
    QTest::newRow("empty user") << "rtsp://127.0.0.1/live" << "" << "secret" << "rtsp://:secret@127.0.0.1/live"
                                << false;
    QTest::newRow("reserved characters encoded") << "rtsp://127.0.0.1/live" << "a:b@c" << "x@other.host/?#%"
                                                 << "rtsp://a%3Ab%40c:x%40other.host%2F%3F%23%25@127.0.0.1/live"
                                                 << false;
    QTest::newRow("non-ASCII as UTF-8") << "rtsp://127.0.0.1/live" << "jürgen" << "paß"
                                        << "rtsp://j%C3%BCrgen:pa%C3%9F@127.0.0.1/live" << false;
    QTest::newRow("no ://") << "127.0.0.1/live" << "admin" << "secret" << "" << false;
    QTest::newRow(":// twice") << "rtsp://127.0.0.1/rtsp://x" << "admin" << "secret" << "" << true;
}

void TestCameraStreamUrl::url()
{
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    QFETCH(bool, strange);
    onviftest::DebugLines lines;
    QCOMPARE(streamUrlWithCredentials(address, user, password), expected);
    QCOMPARE(lines.all(), strange ? QStringList{"Strange"} : QStringList());
}

void TestCameraStreamUrl::credentialsComeBack_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("@:/?#%") << "u@:/?#%" << "x@other.host/";
    QTest::newRow("percent escapes stay themselves") << "%41" << "%2F%40";
    QTest::newRow("non-ASCII") << "Ærøskøbing" << "密码 ✓";
    QTest::newRow("spaces and semicolon-free punctuation") << "a b" << "!$&'()*+,=[]";
}

void TestCameraStreamUrl::credentialsComeBack()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    const QUrl url(streamUrlWithCredentials(QStringLiteral("rtsp://127.0.0.1:8554/live"), user, password),
                   QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(url.port(), 8554);
    QCOMPARE(url.path(), QStringLiteral("/live"));
    QCOMPARE(url.userName(QUrl::FullyDecoded), user);
    QCOMPARE(url.password(QUrl::FullyDecoded), password);
}

ORQ_REGISTER_TEST(TestCameraStreamUrl)
#include "test_camerastreamurl.moc"
