#include "cameralisttestsupport.h"
#include "dialogtestsupport.h"
#include "editcam.h"
#include "searchtestsupport.h"
#include "testregistry.h"

#include <QLabel>
#include <QtTest>

using namespace cameralisttest;
using namespace dialogtest;

namespace {

const char *const editFields[] = {"lineEditName",         "lineEditAddress",         "lineEditUsername",
                                  "lineEditPassword",     "lineEditManufacturer",    "lineEditModel",
                                  "lineEditFirmwareVersion", "lineEditSerialNumber", "lineEditHardwareID"};

QStringList fieldTexts(const QDialog &d)
{
    QStringList out;
    for (const char *f : editFields)
        out << textOf(d, f);
    return out;
}

QList<NetworkCameraEntry> twoCameras()
{
    NetworkCameraEntry flagged = entry(QStringLiteral("Cam"), QStringLiteral("rtsp://127.0.0.1/a"),
                                       QStringLiteral("u"), QStringLiteral("p"));
    flagged.flag = true;
    return {flagged, entry(QStringLiteral("Other"), QStringLiteral("rtsp://127.0.0.1/b"))};
}

} // namespace

class TestEditCam : public QObject
{
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void fieldsOfAnEdit();
    void search();
    void searchRejected();
    void searchEndToEnd();
    void form();
};

void TestEditCam::checks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("fields"); // the nine texts
    QTest::addColumn<QString>("message");    // empty: accepted

    const auto f = [](const QString &name, const QString &address, int semicolonAt = -1) {
        QStringList l{name, address, "user", "pw", "Maker", "Model", "1.0", "SN1", "HW1"};
        if (semicolonAt >= 0)
            l[semicolonAt] += QLatin1Char(';');
        return l;
    };
    const QString exists = QStringLiteral("Device Name already exists!");
    const QString semicolon = QStringLiteral("; is not allowed!");
    const QString noAddress = QStringLiteral("Please enter the rstp address!");
    const QString noName = QStringLiteral("Please enter a name!");

    QTest::newRow("new") << -1 << f("New", "rtsp://127.0.0.1/n") << "";
    QTest::newRow("duplicate name refused for a new entry") << -1 << f("Cam", "rtsp://127.0.0.1/n") << exists;
    QTest::newRow("name compared case-sensitively") << -1 << f("cam", "rtsp://127.0.0.1/n") << "";
    QTest::newRow("an edit may take another's name") << 1 << f("Cam", "rtsp://127.0.0.1/n") << "";
    QTest::newRow("duplicate before the semicolon") << -1 << f("Cam", "rtsp://a", 1) << exists;
    QTest::newRow("semicolon before the empty name") << -1 << f("", "rtsp://a", 1) << semicolon;
    QTest::newRow("address message before the name message") << -1 << f("", "") << noAddress;
    QTest::newRow("empty name") << -1 << f("", "rtsp://a") << noName;
    QTest::newRow("empty name already in the list") << 2 << f("", "rtsp://a") << exists;
    QTest::newRow("address of spaces accepted") << -1 << f("Spaces", "   ") << "";
    for (int i = 0; i < 9; ++i)
        QTest::addRow("semicolon in %s", editFields[i]) << -1 << f("X", "rtsp://a", i) << semicolon;
    QTest::newRow("device semicolon before the empty address") << -1 << f("X", "", 6) << semicolon;
}

void TestEditCam::checks()
{
    QFETCH(int, index);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);

    QList<NetworkCameraEntry> list = twoCameras();
    // Row 2 exists only to hold an empty name for the new-entry check.
    int editIndex = index;
    if (index == 2) {
        list.append(entry(QString(), QStringLiteral("rtsp://127.0.0.1/e")));
        editIndex = -1;
    }
    const QList<NetworkCameraEntry> before = list;
    editcam editor(nullptr, &list, editIndex);
    for (int i = 0; i < 9; ++i)
        fill(editor, editFields[i], fields.at(i));

    DialogScript script;
    const int result = click(editor, "pushButtonOk");
    if (!message.isEmpty()) {
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(boxes(script), QStringList{QStringLiteral("Network Camera Manager|") + message});
        QCOMPARE(script.asked().first().icon, QMessageBox::Information);
        QCOMPARE(list, before);
        QCOMPARE(fieldTexts(editor), fields); // the input stays
        return;
    }
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(boxes(script), QStringList());
    const NetworkCameraEntry &e = editIndex == -1 ? list.last() : list.at(editIndex);
    QCOMPARE(list.size(), before.size() + (editIndex == -1 ? 1 : 0));
    QCOMPARE((QStringList{e.name, e.address, e.username, e.password, e.manufacturer, e.model, e.firmwareVersion,
                          e.serialNumber, e.hardwareId}),
             fields);
    QCOMPARE(e.flag, editIndex == -1 ? false : before.at(editIndex).flag);
}

void TestEditCam::fieldsOfAnEdit()
{
    QList<NetworkCameraEntry> list = twoCameras();
    list[0].manufacturer = QStringLiteral("M");
    list[0].hardwareId = QStringLiteral("H");
    editcam editor(nullptr, &list, 0);
    QCOMPARE(fieldTexts(editor), (QStringList{"Cam", "rtsp://127.0.0.1/a", "u", "p", "M", "", "", "", "H"}));
    // The flag survives a save of the edit.
    QCOMPARE(click(editor, "pushButtonOk"), int(QDialog::Accepted));
    QCOMPARE(list.at(0).flag, true);
    editcam fresh(nullptr, &list, -1);
    QCOMPARE(fieldTexts(fresh), QStringList(QVector<QString>(9).toList()));
}

void TestEditCam::search()
{
    searchtest::Fixture fixture;
    QList<NetworkCameraEntry> list;
    editcam editor(nullptr, &list, -1);
    fill(editor, "lineEditName", QStringLiteral("typed name"));
    DialogScript script;
    script.answerDialog([](QDialog &d) {
        auto *search = qobject_cast<searchdialog *>(&d);
        if (!search)
            return int(QDialog::Rejected);
        search->streamUri = QStringLiteral("rtsp://127.0.0.1:8554/live");
        search->username = QStringLiteral("operator");
        search->password = QStringLiteral("secret");
        search->manufacturer = QStringLiteral("Korvanex");
        search->model = QStringLiteral("KX-Cam 200");
        search->firmwareVersion = QStringLiteral("2.4.1");
        search->serialNumber = QStringLiteral("KX2000417");
        search->hardwareId = QStringLiteral("HW-7");
        return int(QDialog::Accepted);
    });
    searchtest::Fixture::requireLoopback();
    QCOMPARE(click(editor, "pushButtonSearch"), int(QDialog::Rejected)); // the editor itself stays open
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().caption, QStringLiteral("Search OnVif Cameras"));
    QCOMPARE(fieldTexts(editor), (QStringList{"KX-Cam 200", "rtsp://127.0.0.1:8554/live", "operator", "secret",
                                              "Korvanex", "KX-Cam 200", "2.4.1", "KX2000417", "HW-7"}));
    QVERIFY(list.isEmpty()); // stored only by Ok
}

void TestEditCam::searchRejected()
{
    searchtest::Fixture fixture;
    QList<NetworkCameraEntry> list = twoCameras();
    editcam editor(nullptr, &list, 0);
    const QStringList before = fieldTexts(editor);
    DialogScript script; // an empty queue rejects
    searchtest::Fixture::requireLoopback();
    click(editor, "pushButtonSearch");
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(fieldTexts(editor), before);
}

// The whole road: the editor's Search, a typed address, the login, the
// loopback camera, and the entry stored with what the camera said.
void TestEditCam::searchEndToEnd()
{
    searchtest::Fixture fixture;
    auto camera = onviftest::startResponder();
    searchtest::Fixture::setOnvifPorts({onviftest::closedPort(), camera->port()});
    QList<NetworkCameraEntry> list;
    editcam editor(nullptr, &list, -1);
    DialogScript script;
    script.answerDialog([](QDialog &search) {
        fill(search, "lineEditIpAddress", QStringLiteral("127.0.0.1"));
        click(search, "pushButtonSelect");
        return search.result();
    });
    script.answerDialog(login(onviftest::user, onviftest::password));
    searchtest::Fixture::requireLoopback();
    click(editor, "pushButtonSearch");
    QCOMPARE(boxes(script), QStringList());
    QCOMPARE(click(editor, "pushButtonOk"), int(QDialog::Accepted));
    QCOMPARE(list.size(), 1);
    const NetworkCameraEntry &e = list.first();
    QCOMPARE(e.name, QStringLiteral("KX-Cam 200"));
    QCOMPARE(e.address, QStringLiteral("rtsp://127.0.0.1:8554/live"));
    QCOMPARE(e.username, onviftest::user);
    QCOMPARE(e.password, onviftest::password);
    QCOMPARE(e.hardwareId, QStringLiteral("HW-7"));
    QCOMPARE(camera->state().requests().size(), 4);
}

void TestEditCam::form()
{
    QList<NetworkCameraEntry> list;
    editcam editor(nullptr, &list, -1);
    QCOMPARE(editor.size(), QSize(406, 498));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Camera"));
    const auto edit = [&](const char *name) { return editor.findChild<QLineEdit *>(QLatin1String(name)); };
    QCOMPARE(edit("lineEditPassword")->echoMode(), QLineEdit::Password);
    QVERIFY(editor.findChild<QLabel *>(QStringLiteral("labelAddress"))
                ->text()
                .contains(QLatin1String("rtsp://192.168.0.20:554/live")));
    for (const char *name : {"lineEditManufacturer", "lineEditModel", "lineEditFirmwareVersion",
                             "lineEditSerialNumber", "lineEditHardwareID"}) {
        QLineEdit *grey = edit(name);
        QCOMPARE(grey->styleSheet(), QStringLiteral("background-color: rgb(244, 244, 244);"));
        QVERIFY(!grey->isReadOnly());
    }
    QCOMPARE(tabOrder(edit("lineEditName"), 12), (QStringList{"lineEditName", "lineEditUsername", "lineEditPassword", "lineEditAddress",
                                 "lineEditManufacturer", "lineEditModel", "lineEditFirmwareVersion",
                                 "lineEditSerialNumber", "lineEditHardwareID", "pushButtonSearch", "pushButtonOk",
                                 "pushButtonCancel"}));
    QVERIFY(!editor.windowIcon().isNull());
    const QLabel *picture = editor.findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
}

ORQ_REGISTER_TEST(TestEditCam)
#include "test_editcam.moc"
