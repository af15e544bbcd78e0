#include "dialogtestsupport.h"
#include "logindialog.h"
#include "searchtestsupport.h"
#include "testregistry.h"
#include "wsdiscovery.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QtTest>

using namespace dialogtest;
using searchtest::Fixture;

namespace {

// Compared whole with an entry of boxes(), so the part before the bar, the bar and the text must
// all match to the letter.
const QString dateTimeWarning
    = QStringLiteral("Network Camera Manager|Unable to receive Camera DateTime Information! No connection or "
                     "connection refused.");
const QString profileWarning
    = QStringLiteral("Network Camera Manager|Unable to receive Camera Profile Information! No connection or "
                     "connection refused.");

// The result is used unchecked by the callers: renaming the widget in the form makes findChild()
// return null and the tests crash rather than fail.
QListWidget *list(searchdialog &d)
{
    return d.findChild<QListWidget *>(QStringLiteral("listWidgetDeviceList"));
}

QStringList rows(searchdialog &d)
{
    QStringList out;
    for (int i = 0; i < list(d)->count(); ++i)
        out << list(d)->item(i)->text();
    return out;
}

// True when both buttons are enabled. The negation would also hold with just one disabled, so
// busyWhileAsking() tests the two separately.
bool buttonsEnabled(QDialog &d)
{
    return d.findChild<QPushButton *>(QStringLiteral("pushButtonSelect"))->isEnabled()
        && d.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isEnabled();
}

// Gives the operations in the order the responder recorded them, so comparing the result checks
// the sequence as well as the set. The const_cast lets callers pass a const reference; the
// requests are merely read.
QList<OnvifOperation> operations(const OnvifResponder &r)
{
    QList<OnvifOperation> out;
    for (const auto &req : const_cast<OnvifResponder &>(r).state().requests())
        out << req.operation;
    return out;
}

const QList<OnvifOperation> allFour = {OnvifOperation::GetSystemDateAndTime, OnvifOperation::GetProfiles,
                                       OnvifOperation::GetStreamUri, OnvifOperation::GetDeviceInformation};

} // namespace

class TestSearchDialog : public QObject
{
    Q_OBJECT
private slots:
    void goldenProbes();
    void burstPerPeriod();
    void listing_data();
    void listing();
    void listingTwoSenders();
    void select_data();
    void select();
    void busyWhileAsking();
    void streamAddressChecked_data();
    void streamAddressChecked();
    void loginValues();
    void forms();
};

// Pins the three probe datagrams byte for byte, first against the builder with the identifier put
// back in, then against literal text, so that an error shared by dialog and builder is still
// noticed.
void TestSearchDialog::goldenProbes()
{
    Fixture fixture;
    fixture.discovery.setAnswer(DiscoveryAnswer::Nothing);
    auto dialog = Fixture::makeDialog();
    // Waits in the event loop until the first burst has arrived; more than three datagrams are
    // allowed, and the first three are examined.
    QTRY_VERIFY(fixture.discovery.received().size() >= 3);
    const QList<QByteArray> burst = fixture.discovery.received().mid(0, 3);
    // The differences follow from the device types: NetworkVideoDisplay is 4 characters shorter
    // than NetworkVideoTransmitter, giving 747. Device is 17 shorter, and "device" in its
    // namespace is one shorter than "network", giving 751 - 18 = 733.
    const int lengths[] = {751, 747, 733};
    const QRegularExpression id(QStringLiteral("uuid:(\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\})"));
    QSet<QString> ids;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(burst.at(i).size(), lengths[i]);
        const auto match = id.match(QString::fromUtf8(burst.at(i)));
        QVERIFY(match.hasMatch());
        // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters. The identifier has a
        // fixed length, which is why whole datagram sizes can be compared.
        QCOMPARE(match.captured(1).size(), 38);
        ids.insert(match.captured(1));
        // Apart from its identifier the datagram is the expected text.
        const QByteArray expected = wsdiscovery::probe(i, QStringLiteral("uuid:") + match.captured(1));
        QCOMPARE(burst.at(i), expected);
    }
    // A set drops duplicates, so a size of 3 means that no identifier was reused within the burst.
    QCOMPARE(ids.size(), 3);
    // Independently of the builder: the first probe's fixed parts.
    QVERIFY(burst.at(0).startsWith(
        "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
        "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\"><s:Header><a:Action s:mustUnderstand=\"1\">"
        "http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe</a:Action><a:MessageID>uuid:{"));
    // The prefix above and this suffix leave just the rest of the identifier unchecked by literal
    // text.
    QVERIFY(burst.at(0).endsWith(
        "</a:MessageID><a:ReplyTo><a:Address>http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous"
        "</a:Address></a:ReplyTo><a:To s:mustUnderstand=\"1\">urn:schemas-xmlsoap-org:ws:2005:04:discovery</a:To>"
        "</s:Header><s:Body><Probe xmlns=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\"><d:Types "
        "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
        "xmlns:dp0=\"http://www.onvif.org/ver10/network/wsdl\">dp0:NetworkVideoTransmitter</d:Types></Probe>"
        "</s:Body></s:Envelope>"));
    QVERIFY(burst.at(1).contains(">dp0:NetworkVideoDisplay</d:Types>"));
    QVERIFY(burst.at(2).contains("xmlns:dp0=\"http://www.onvif.org/ver10/device/wsdl\">dp0:Device</d:Types>"));
}

void TestSearchDialog::burstPerPeriod()
{
    Fixture fixture;
    fixture.discovery.setAnswer(DiscoveryAnswer::Nothing);
    auto dialog = Fixture::makeDialog();
    // One burst at once, however long the period.
    QTRY_COMPARE(fixture.discovery.received().size(), 3);
    // Shortening the period on the live dialog must take effect without reopening it; nine
    // datagrams make three bursts.
    dialog->setProbePeriodMs(20);
    QTRY_VERIFY(fixture.discovery.received().size() >= 9);
    // Bursts keep the order of their types.
    const auto received = fixture.discovery.received();
    // Steps through the bursts at 0, 3 and 6. The datagram size serves as the mark of its type,
    // since the three sizes differ.
    for (int i = 0; i + 2 < 9; i += 3) {
        QCOMPARE(received.at(i).size(), 751);
        QCOMPARE(received.at(i + 1).size(), 747);
        QCOMPARE(received.at(i + 2).size(), 733);
    }
}

void TestSearchDialog::listing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("expected");
    // Repeated answers from one address must give one row, and the second case shows that the
    // sender is listed even when its answer is not a valid probe match.
    QTest::newRow("one sender twice") << int(DiscoveryAnswer::Twice) << QStringList{"127.0.0.1"};
    QTest::newRow("arbitrary text") << int(DiscoveryAnswer::Text) << QStringList{"127.0.0.1"};
    QTest::newRow("no answer") << int(DiscoveryAnswer::Nothing) << QStringList();
}

void TestSearchDialog::listing()
{
    QFETCH(int, answer);
    QFETCH(QStringList, expected);
    Fixture fixture;
    fixture.discovery.setAnswer(DiscoveryAnswer(answer));
    auto dialog = Fixture::makeDialog();
    dialog->setProbePeriodMs(20);
    // Several bursts, each answered three times or six.
    QTRY_VERIFY(fixture.discovery.received().size() >= 9);
    // Gives late answers time to be read. Without the pause a duplicate row, or a row in the "no
    // answer" case, could appear after the comparison.
    QTest::qWait(50);
    QCOMPARE(rows(*dialog), expected);
}

void TestSearchDialog::listingTwoSenders()
{
    Fixture fixture;
    fixture.discovery.setAnswer(DiscoveryAnswer::Nothing);
    auto dialog = Fixture::makeDialog();
    // Calls the slot for senders directly, because answers over the loopback would not offer two
    // distinct addresses on demand. Four calls must leave two rows in the order first seen.
    dialog->listSender(QHostAddress(QStringLiteral("127.0.0.1")));
    dialog->listSender(QHostAddress(QStringLiteral("127.0.0.2")));
    dialog->listSender(QHostAddress(QStringLiteral("127.0.0.1")));
    // An IPv4 sender seen through a dual-stack socket is listed dotted.
    dialog->listSender(QHostAddress(QStringLiteral("::ffff:127.0.0.2")));
    QCOMPARE(rows(*dialog), (QStringList{"127.0.0.1", "127.0.0.2"}));
}

// Each row describes one press of Select: what is selected and typed, which endpoints answer, and
// what must follow. An empty box means no message, and empty toA and toB mean that no request
// reached a responder.
void TestSearchDialog::select_data()
{
    QTest::addColumn<QString>("row");      // a listed and selected row, or none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ports");    // "a": first responder, "b": second, "x": closed
    QTest::addColumn<bool>("loginAnswered");
    QTest::addColumn<bool>("firstRefusesCredentials");
    QTest::addColumn<bool>("loginAsked");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("toA");      // operations that reach each responder, by initial
    QTest::addColumn<QString>("toB");

    QTest::newRow("nothing selected, 0.0.0.0") << "" << "0.0.0.0" << "ab" << true << false << false << "" << false << "" << "";
    QTest::newRow("nothing selected, empty") << "" << "" << "ab" << true << false << false << "" << false << "" << "";
    // Cancelling the login ends the attempt quietly: no warning, no request, and the search dialog
    // is not accepted.
    QTest::newRow("login cancelled") << "" << "127.0.0.1" << "ab" << false << false << true << "" << false << "" << "";
    // The typed text wins even when it is unusable. The selected row would have answered, so the
    // warning together with empty toA and toB proves there is no fallback to it.
    QTest::newRow("typed host beats the row") << "127.0.0.1" << "bad host!" << "ab" << true << false << true
                                              << dateTimeWarning << false << "" << "";
    QTest::newRow("0.0.0.0 with a row queries the row") << "127.0.0.1" << "0.0.0.0" << "ab" << true << false << true
                                                        << "" << true << "DPSI" << "";
    // The letters are date and time, profiles, stream address and device information, in the order
    // asked. The second responder gets nothing once the first has answered.
    QTest::newRow("first endpoint answers") << "" << "127.0.0.1" << "ab" << true << false << true << "" << true
                                            << "DPSI" << "";
    // A refused connection moves on to the next port, and the whole sequence then runs there.
    QTest::newRow("first refused, second answers") << "" << "127.0.0.1" << "xb" << true << false << true << ""
                                                   << true << "" << "DPSI";
    QTest::newRow("neither answers") << "" << "127.0.0.1" << "xx" << true << false << true << dateTimeWarning
                                     << false << "" << "";
    // The clock is answered without regard to the password, so the failure comes at the profiles:
    // "DP" and then a stop. An endpoint that answered the clock is final, so the second is not
    // tried although it would accept.
    QTest::newRow("credentials refused on the first") << "" << "127.0.0.1" << "ab" << true << true << true
                                                      << profileWarning << false << "DP" << "";
}

void TestSearchDialog::select()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, ports);
    QFETCH(bool, loginAnswered);
    QFETCH(bool, firstRefusesCredentials);
    QFETCH(bool, loginAsked);
    QFETCH(QString, box);
    QFETCH(bool, accepted);
    QFETCH(QString, toA);
    QFETCH(QString, toB);

    Fixture fixture;
    fixture.discovery.setAnswer(DiscoveryAnswer::Nothing);
    auto a = onviftest::startResponder();
    auto b = onviftest::startResponder();
    // The responder expects another password than the one the script types, so the authenticated
    // calls to it are refused.
    if (firstRefusesCredentials)
        a->state().setCredentials(onviftest::user, QStringLiteral("another password"));
    QList<int> portList;
    // Translates the letters into ports in the order given: "xb" becomes a closed port followed by
    // the second responder.
    for (const QChar c : ports)
        portList << (c == 'a' ? a->port() : c == 'b' ? b->port() : onviftest::closedPort());
    Fixture::setOnvifPorts(portList);

    auto dialog = Fixture::makeDialog();
    // The row is added by hand because discovery is set to answer nothing, and it must exist
    // before it can be made current.
    if (!row.isEmpty()) {
        dialog->listSender(QHostAddress(row));
        list(*dialog)->setCurrentRow(0);
    }
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditIpAddress"))->setText(typed);

    DialogScript script;
    // Queued before the click, since mouseClick() does not return until the whole attempt, login
    // included, is over.
    script.answerDialog(loginAnswered ? login(onviftest::user, onviftest::password) : cancelLogin());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSelect")), Qt::LeftButton);

    // The login must be the first thing asked; a warning shown ahead of it would make this false.
    const bool askedLogin = !script.asked().isEmpty() && script.asked().first().kind == DialogSeam::Kind::Dialog
        && script.asked().first().caption == QLatin1String("Login");
    QCOMPARE(askedLogin, loginAsked);
    QCOMPARE(boxes(script), box.isEmpty() ? QStringList() : QStringList{box});
    for (const DialogSeam::Request &r : script.asked()) {
        if (r.kind == DialogSeam::Kind::Message) {
            QCOMPARE(r.icon, QMessageBox::Warning);
            QCOMPARE(r.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(r.parent, nullptr);
        }
    }
    // A dialog that was never finished also has the result Rejected, so false covers both a dialog
    // still open and one closed without success.
    QCOMPARE(dialog->result() == QDialog::Accepted, accepted);
    // Must hold after success, failure and cancel alike, so no way out of the attempt may leave
    // the buttons disabled.
    QVERIFY(buttonsEnabled(*dialog));

    // Uses the enum value as an index into the string: 0 is D, 1 is P, 2 is I, 3 is S and 4 is the
    // question mark. The usual order 0, 1, 3, 2 therefore reads "DPSI".
    const auto initials = [](const QList<OnvifOperation> &ops) {
        QString s;
        for (OnvifOperation op : ops)
            s += "DPIS?"[int(op)];
        return s;
    };
    QCOMPARE(initials(operations(*a)), toA);
    QCOMPARE(initials(operations(*b)), toB);
    if (accepted) {
        // What the editor reads.
        QCOMPARE(dialog->deviceAddress, QStringLiteral("127.0.0.1"));
        QCOMPARE(dialog->username, onviftest::user);
        QCOMPARE(dialog->password, onviftest::password);
        QCOMPARE(dialog->streamUri, QStringLiteral("rtsp://127.0.0.1:8554/live"));
        QCOMPARE(dialog->manufacturer, QStringLiteral("Korvanex"));
        QCOMPARE(dialog->model, QStringLiteral("KX-Cam 200"));
        QCOMPARE(dialog->firmwareVersion, QStringLiteral("2.4.1"));
        QCOMPARE(dialog->serialNumber, QStringLiteral("KX2000417"));
        QCOMPARE(dialog->hardwareId, QStringLiteral("HW-7"));
        // Every token was accepted.
        for (const auto &r : (toA.isEmpty() ? b : a)->state().requests())
            QCOMPARE(r.refusal, QString());
    }
}

// Checks that both buttons are disabled while a message is up, enabled again afterwards, and that
// credentials from a failed attempt are not reused.
void TestSearchDialog::busyWhileAsking()
{
    Fixture fixture;
    auto dialog = Fixture::makeDialog(); // the only endpoint is closed
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditIpAddress"))->setText(QStringLiteral("127.0.0.1"));
    DialogScript script;
    script.answerDialog(login(QString(), QString()));
    // Starts false, so the test also fails if no message is asked and the hook never sets it.
    bool busyAtWarning = false;
    // The hook runs while the request is being answered, which is the one moment the busy state
    // can be observed from a test that blocks in click().
    script.onAsk([&](const DialogSeam::Request &r) {
        if (r.kind == DialogSeam::Kind::Message)
            busyAtWarning = !dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSelect"))->isEnabled()
                && !dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->isEnabled();
    });
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSelect"))->click();
    QVERIFY(busyAtWarning);
    QVERIFY(buttonsEnabled(*dialog));
    // Select again asks for the credentials again.
    script.answerDialog(cancelLogin());
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSelect"))->click();
    // Login, warning, then the second login: three requests, with the last at index 2.
    QCOMPARE(script.asked().size(), 3);
    QCOMPARE(script.asked().at(2).caption, QStringLiteral("Login"));
}

// Pairs the address a camera reports with the one the dialog may keep. The scheme is compared
// without regard to case but the text is kept as sent, and anything other than the rtsp forms
// becomes empty.
void TestSearchDialog::streamAddressChecked_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("kept");
    QTest::newRow("rtsp") << "rtsp://127.0.0.1:8554/live" << "rtsp://127.0.0.1:8554/live";
    QTest::newRow("RTSPS in capitals") << "RTSPS://127.0.0.1/live" << "RTSPS://127.0.0.1/live";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("a local file") << "file:///etc/passwd" << "";
    QTest::newRow("http") << "http://127.0.0.1/stream" << "";
    QTest::newRow("no scheme") << "127.0.0.1/live" << "";
}

void TestSearchDialog::streamAddressChecked()
{
    QFETCH(QString, uri);
    QFETCH(QString, kept);
    Fixture fixture;
    auto camera = onviftest::startResponder();
    camera->state().setStreamUri(uri);
    Fixture::setOnvifPorts({camera->port()});
    auto dialog = Fixture::makeDialog();
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditIpAddress"))->setText(QStringLiteral("127.0.0.1"));
    DialogScript script;
    script.answerDialog(login(onviftest::user, onviftest::password));
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSelect"))->click();
    // A dropped address is not an error: the dialog is still accepted, shows no message and fills
    // in the other fields.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(boxes(script), QStringList());
    QCOMPARE(dialog->streamUri, kept);
    QCOMPARE(dialog->model, QStringLiteral("KX-Cam 200"));
}

// Covers three ways out of the login: OK with untouched fields, Cancel after typing, and OK with
// unusual characters.
void TestSearchDialog::loginValues()
{
    {
        logindialog d;
        QCOMPARE(click(d, "pushButtonOk"), int(QDialog::Accepted));
        QCOMPARE(d.username, QString(""));
        QCOMPARE(d.password, QString(""));
        // Needed besides the comparisons above, because QString treats null and empty as equal.
        // Not null is what tells an accepted empty login from an unset one.
        QVERIFY(!d.username.isNull());
    }
    {
        logindialog d;
        fill(d, "lineEditUsername", QStringLiteral("u"));
        fill(d, "lineEditPassword", QStringLiteral("p"));
        QCOMPARE(click(d, "pushButtonCancel"), int(QDialog::Rejected));
        // The typed text must stay in the fields: Cancel may not copy it to the members.
        QCOMPARE(d.username, QString());
        QCOMPARE(d.password, QString());
    }
    {
        logindialog d;
        // login() returns a callable that is applied to the dialog here. The semicolon and the
        // outer spaces must survive, so nothing may be split or trimmed.
        QCOMPARE(login(QStringLiteral("a;b"), QStringLiteral(" x "))(d), int(QDialog::Accepted));
        QCOMPARE(d.username, QStringLiteral("a;b"));
        QCOMPARE(d.password, QStringLiteral(" x "));
    }
}

void TestSearchDialog::forms()
{
    Fixture fixture;
    // This variable hides the helper function login() for the rest of the method.
    logindialog login;
    QCOMPARE(login.size(), QSize(336, 219));
    QCOMPARE(login.windowTitle(), QStringLiteral("Login"));
    QCOMPARE(login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->echoMode(), QLineEdit::Password);
    auto dialog = Fixture::makeDialog();
    QCOMPARE(dialog->size(), QSize(368, 378));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Search OnVif Cameras"));
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditIpAddress"))->text(), QStringLiteral("0.0.0.0"));
    // The text is fixed in the form and does not follow setProbePeriodMs().
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labelInfo"))->text(),
             QStringLiteral("Info: Scans every 5 seconds"));
    // Tab order as the forms give it.
    QCOMPARE(tabOrder(login.findChild<QWidget *>(QStringLiteral("lineEditUsername")), 4),
             (QStringList{"lineEditUsername", "lineEditPassword", "pushButtonOk", "pushButtonCancel"}));
    QCOMPARE(tabOrder(dialog->findChild<QWidget *>(QStringLiteral("listWidgetDeviceList")), 4),
             (QStringList{"listWidgetDeviceList", "lineEditIpAddress", "pushButtonSelect", "pushButtonCancel"}));
    // For a look at them: ORQ_SHOT_DIR=/tmp/x cameras_tests -class TestSearchDialog
    const QString shots = qEnvironmentVariable("ORQ_SHOT_DIR");
    // Runs just when the variable names a folder. It alters the fields and the list, so it stands
    // after the checks of their initial state.
    if (!shots.isEmpty()) {
        fixture.discovery.setAnswer(DiscoveryAnswer::ProbeMatch);
        dialog->setProbePeriodMs(20);
        QTRY_COMPARE(rows(*dialog).size(), 1);
        login.findChild<QLineEdit *>(QStringLiteral("lineEditUsername"))->setText(QStringLiteral("operator"));
        login.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(QStringLiteral("secret"));
        login.grab().save(shots + QStringLiteral("/login.png"));
        dialog->grab().save(shots + QStringLiteral("/search.png"));
    }
    // Placed last because QSKIP leaves the method: everything above has been checked even where
    // the icon resource is absent.
    if (!QFile::exists(QStringLiteral(":/camera-626069.ico")))
        QSKIP("the camera pictures are not linked in yet");
    QVERIFY(!login.windowIcon().isNull());
    QVERIFY(!dialog->windowIcon().isNull());
}

ORQ_REGISTER_TEST(TestSearchDialog)
#include "test_searchdialog.moc"
