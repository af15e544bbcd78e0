#include "cameralisttestsupport.h"
#include "dialogtestsupport.h"
#include "mynetcamdialog.h"
#include "testregistry.h"

#include <QFileInfo>
#include <QListWidget>
#include <QtTest>

using namespace cameralisttest;
using namespace dialogtest;

namespace {

QListWidget *list(QDialog &d)
{
    return d.findChild<QListWidget *>(QStringLiteral("listWidgetDeviceList"));
}

QStringList rows(QDialog &d)
{
    QStringList out;
    for (int i = 0; i < list(d)->count(); ++i)
        out << list(d)->item(i)->text();
    return out;
}

void select(QDialog &d, int row)
{
    list(d)->setCurrentRow(row);
}

// Three cameras in the store; the key file is then removed, so a later
// save shows itself by bringing a key back.
void storeThree()
{
    QVERIFY(cameraliststore::save({entry(QStringLiteral("Gate"), QStringLiteral("rtsp://127.0.0.1:8554/gate"),
                                         QStringLiteral("op"), QStringLiteral("x@other.host/")),
                                   entry(QStringLiteral("Yard"), QStringLiteral("rtsp://127.0.0.1:8554/yard")),
                                   entry(QStringLiteral("Dock"), QStringLiteral("127.0.0.1/dock"),
                                         QStringLiteral("op"))}));
}

bool written()
{
    return QFileInfo::exists(cameraliststore::keyFile());
}

void forgetWrites()
{
    QFile::remove(cameraliststore::keyFile());
}

} // namespace

class TestMyNetCamDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shows();
    void add();
    void addRejected();
    void edit();
    void remove_data();
    void remove();
    void connect_data();
    void connect();
    void nothingSelected();
    void cancel();
    void look();

private:
    std::unique_ptr<StoreFolder> m_folder;
};

void TestMyNetCamDialog::init()
{
    m_folder = std::make_unique<StoreFolder>();
    storeThree();
}

void TestMyNetCamDialog::cleanup()
{
    m_folder.reset();
}

void TestMyNetCamDialog::shows()
{
    myNetCamDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Network Camera Manager"));
    QCOMPARE(dialog.size(), QSize(436, 287));
    QCOMPARE(rows(dialog), (QStringList{"Gate", "Yard", "Dock"}));
    QCOMPARE(dialog.streamUrl, QString(""));
    QVERIFY(dialog.metaObject()->indexOfSignal("signalTryToConnect(QString)") >= 0);
    QVERIFY(!dialog.windowIcon().isNull());
}

void TestMyNetCamDialog::add()
{
    myNetCamDialog dialog;
    DialogScript script;
    QString title, button;
    script.answerDialog([&](QDialog &d) {
        title = d.windowTitle();
        button = d.findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->text();
        fill(d, "lineEditName", QStringLiteral("Roof"));
        fill(d, "lineEditAddress", QStringLiteral("rtsp://127.0.0.1:8554/roof"));
        fill(d, "lineEditPassword", QStringLiteral("pw"));
        return click(d, "pushButtonOk");
    });
    forgetWrites();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    QCOMPARE(title, QStringLiteral("Add Camera"));
    QCOMPARE(button, QStringLiteral("Add"));
    QCOMPARE(rows(dialog), (QStringList{"Gate", "Yard", "Dock", "Roof"}));
    QVERIFY(written());
    const auto stored = cameraliststore::load();
    QCOMPARE(stored.size(), 4);
    QCOMPARE(stored.last().password, QStringLiteral("pw"));
}

void TestMyNetCamDialog::addRejected()
{
    myNetCamDialog dialog;
    DialogScript script;
    script.answerDialog([](QDialog &d) {
        fill(d, "lineEditName", QStringLiteral("Roof"));
        return click(d, "pushButtonCancel");
    });
    forgetWrites();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    QVERIFY(!written());
    QCOMPARE(rows(dialog), (QStringList{"Gate", "Yard", "Dock"}));
}

void TestMyNetCamDialog::edit()
{
    myNetCamDialog dialog;
    select(dialog, 1);
    DialogScript script;
    QString title, button, name;
    script.answerDialog([&](QDialog &d) {
        title = d.windowTitle();
        button = d.findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->text();
        name = textOf(d, "lineEditName");
        fill(d, "lineEditName", QStringLiteral("Back yard"));
        return click(d, "pushButtonOk");
    });
    forgetWrites();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonEdit"))->click();
    QCOMPARE(title, QStringLiteral("Edit Camera"));
    QCOMPARE(button, QStringLiteral("Save"));
    QCOMPARE(name, QStringLiteral("Yard"));
    QCOMPARE(rows(dialog), (QStringList{"Gate", "Back yard", "Dock"}));
    QVERIFY(written());
    QCOMPARE(cameraliststore::load().at(1).name, QStringLiteral("Back yard"));
}

void TestMyNetCamDialog::remove_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("renameRow"); // the row names no entry
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("writes");
    QTest::newRow("No") << int(QMessageBox::No) << false << QStringList{"Gate", "Yard", "Dock"} << false;
    QTest::newRow("Yes") << int(QMessageBox::Yes) << false << QStringList{"Gate", "Dock"} << true;
    QTest::newRow("Yes, nothing matched") << int(QMessageBox::Yes) << true << QStringList{"Gate", "Yard", "Dock"}
                                          << true;
}

void TestMyNetCamDialog::remove()
{
    QFETCH(int, answer);
    QFETCH(bool, renameRow);
    QFETCH(QStringList, left);
    QFETCH(bool, writes);
    myNetCamDialog dialog;
    select(dialog, 1);
    if (renameRow)
        list(dialog)->item(1)->setText(QStringLiteral("ghost"));
    DialogScript script;
    script.answerButton(QMessageBox::StandardButton(answer));
    forgetWrites();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonRemove"))->click();
    QCOMPARE(script.asked().size(), 1);
    const DialogSeam::Request asked = script.asked().first();
    QCOMPARE(asked.caption, QStringLiteral("Network Camera Manager"));
    QCOMPARE(asked.text, QStringLiteral("Do you really want to remove the selected Camera?"));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(asked.defaultButton, QMessageBox::NoButton);
    QCOMPARE(asked.parent, &dialog);
    QCOMPARE(written(), writes);
    QStringList names;
    for (const auto &e : dialog.cameraList)
        names << e.name;
    QCOMPARE(names, left);
    if (writes) {
        QCOMPARE(rows(dialog), left);
        QCOMPARE(cameraliststore::load().size(), left.size());
    }
}

void TestMyNetCamDialog::connect_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("url");
    QTest::newRow("credentials encoded") << 0 << false << "rtsp://op:x%40other.host%2F@127.0.0.1:8554/gate";
    QTest::newRow("no credentials") << 1 << false << "rtsp://127.0.0.1:8554/yard";
    QTest::newRow("no :// gives an empty URL") << 2 << false << "";
    QTest::newRow("double click") << 1 << true << "rtsp://127.0.0.1:8554/yard";
}

void TestMyNetCamDialog::connect()
{
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(QString, url);
    myNetCamDialog dialog;
    select(dialog, row);
    forgetWrites();
    if (doubleClick)
        emit list(dialog)->itemDoubleClicked(list(dialog)->item(row));
    else
        dialog.findChild<QPushButton *>(QStringLiteral("pushButtonConnect"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.streamUrl, url);
    QVERIFY(!written());
}

void TestMyNetCamDialog::nothingSelected()
{
    myNetCamDialog dialog;
    DialogScript script;
    forgetWrites();
    for (const char *button : {"pushButtonEdit", "pushButtonRemove", "pushButtonConnect"})
        dialog.findChild<QPushButton *>(QLatin1String(button))->click();
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!written());
    QCOMPARE(dialog.cameraList.size(), 3);
}

void TestMyNetCamDialog::cancel()
{
    myNetCamDialog dialog;
    select(dialog, 0);
    forgetWrites();
    dialog.setResult(QDialog::Accepted);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.streamUrl, QString());
    QVERIFY(!written());
}

void TestMyNetCamDialog::look()
{
    // For a look at them: ORQ_SHOT_DIR=/tmp/x cameras_tests -class TestMyNetCamDialog look
    const QString shots = qEnvironmentVariable("ORQ_SHOT_DIR");
    if (shots.isEmpty())
        QSKIP("ORQ_SHOT_DIR not set");
    myNetCamDialog dialog;
    select(dialog, 1);
    dialog.show();
    dialog.grab().save(shots + QStringLiteral("/cameralist.png"));
    DialogScript script;
    script.answerDialog([&](QDialog &d) {
        fill(d, "lineEditName", QStringLiteral("Roof"));
        d.show();
        d.grab().save(shots + QStringLiteral("/editor-add.png"));
        return int(QDialog::Rejected);
    });
    script.answerDialog([&](QDialog &d) {
        fill(d, "lineEditManufacturer", QStringLiteral("Korvanex"));
        fill(d, "lineEditModel", QStringLiteral("KX-Cam 200"));
        d.show();
        d.grab().save(shots + QStringLiteral("/editor-edit.png"));
        return int(QDialog::Rejected);
    });
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    select(dialog, 0);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonEdit"))->click();
}

ORQ_REGISTER_TEST(TestMyNetCamDialog)
#include "test_mynetcamdialog.moc"
