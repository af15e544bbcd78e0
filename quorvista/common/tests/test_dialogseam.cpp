/*
 * Checks that a DialogScript can stand in for the user wherever code asks through DialogSeam. Each
 * test creates a script, which takes effect on construction, queues answers on it, calls the seam
 * and compares both the results and the requests the script recorded. No test waits for a real
 * dialog. The script must therefore be alive before the first seam call, and the order in which
 * answers are queued matters.
 */
#include "dialogseam.h"
#include "testregistry.h"

#include <QDialog>
#include <QtTest>

class TestDialogSeam : public QObject
{
    Q_OBJECT
private slots:
    void answersInOrderAndRecordsRequests();
    void emptyQueueCancels_data();
    void emptyQueueCancels();
    void defaultSuffix_data();
    void defaultSuffix();
    void scriptsNest();
    void runsOwnDialogs();
};

void TestDialogSeam::answersInOrderAndRecordsRequests()
{
    DialogScript script;
    script.answerFile("/tmp/a.bin");
    script.answerButton(QMessageBox::Yes);
    // The three answers are of different kinds and are queued in the order of the calls below:
    // file, button, cancel.
    script.answerCancel();

    DialogSeam::Request save;
    save.caption = "Save it";
    save.directory = "/home/x";
    save.selectedFile = "rec.bin";
    const auto first = DialogSeam::saveFile(save);
    QVERIFY(first.accepted);
    QCOMPARE(first.file, QString("/tmp/a.bin"));
    QCOMPARE(DialogSeam::question("Title", "Really?"), QMessageBox::Yes);
    QVERIFY(!DialogSeam::openFile(DialogSeam::Request()).accepted);
    // Each call used up one answer, the cancel included.
    QCOMPARE(script.pending(), 0);

    // The cancelled request is recorded too, so three entries are expected. The question appears
    // as a Message with the Question icon, not as a kind of its own.
    const auto asked = script.asked();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].kind, DialogSeam::Kind::SaveFile);
    QCOMPARE(asked[0].caption, QString("Save it"));
    QCOMPARE(asked[0].directory, QString("/home/x"));
    QCOMPARE(asked[0].selectedFile, QString("rec.bin"));
    QCOMPARE(asked[1].kind, DialogSeam::Kind::Message);
    QCOMPARE(asked[1].text, QString("Really?"));
    QCOMPARE(asked[1].icon, QMessageBox::Question);
    QCOMPARE(asked[2].kind, DialogSeam::Kind::OpenFile);
}

void TestDialogSeam::emptyQueueCancels_data()
{
    // The flags travel as int, a type QTest columns take without further registration; the test
    // casts them back.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expected");
    // With no buttons offered the answer is Ok; where No or Cancel is among the buttons, that one
    // is expected rather than Yes or Ok.
    QTest::newRow("none offered") << int(QMessageBox::NoButton) << int(QMessageBox::Ok);
    QTest::newRow("ok") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("yes/no") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
    QTest::newRow("ok/cancel") << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel);
}

void TestDialogSeam::emptyQueueCancels()
{
    QFETCH(int, buttons);
    QFETCH(int, expected);
    // Nothing is queued on this script, so both calls below take the empty-queue path. They are
    // still recorded, which makes the count 2.
    DialogScript script;
    DialogSeam::Request r;
    r.buttons = QMessageBox::StandardButtons(buttons);
    QCOMPARE(int(DialogSeam::message(r)), expected);
    QVERIFY(!DialogSeam::saveFile(DialogSeam::Request()).accepted);
    QCOMPARE(script.asked().size(), 2);
}

void TestDialogSeam::defaultSuffix_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no suffix") << "/d/run" << "/d/run.bin";
    QTest::newRow("own suffix kept") << "/d/run.dat" << "/d/run.dat";
    // The dot belongs to the folder d.x, so the file name "run" has no suffix and gets ".bin".
    QTest::newRow("dot in folder") << "/d.x/run" << "/d.x/run.bin";
    QTest::newRow("accepted without file") << "" << "";
}

void TestDialogSeam::defaultSuffix()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    DialogScript script;
    script.answerFile(answer);
    DialogSeam::Request r;
    r.defaultSuffix = "bin";
    const auto a = DialogSeam::saveFile(r);
    QVERIFY(a.accepted);
    QCOMPARE(a.file, expected);
}

void TestDialogSeam::scriptsNest()
{
    DialogScript outer;
    outer.answerFile("/outer.bin");
    int outerHook = 0;
    outer.onAsk([&outerHook](const DialogSeam::Request &) { ++outerHook; });
    {
        // While inner lives it alone takes the request; its destructor at the end of the block
        // makes outer the active script again.
        DialogScript inner;
        inner.answerFile("/inner.bin");
        QCOMPARE(DialogSeam::saveFile(DialogSeam::Request()).file, QString("/inner.bin"));
        QCOMPARE(inner.asked().size(), 1);
    }
    // Outer saw nothing of the inner request: no hook call, no record, and its own answer is still
    // waiting.
    QCOMPARE(outerHook, 0);
    QCOMPARE(outer.asked().size(), 0);
    QCOMPARE(outer.pending(), 1);
    QCOMPARE(DialogSeam::saveFile(DialogSeam::Request()).file, QString("/outer.bin"));
    QCOMPARE(outer.asked().size(), 1);
    QCOMPARE(outerHook, 1);
}

void TestDialogSeam::runsOwnDialogs()
{
    DialogScript script;
    QDialog dialog;
    dialog.setWindowTitle("Pick one");
    // The handler receives the dialog passed to runDialog(), and its return value becomes the
    // result. The property set here proves below that it was the same object.
    script.answerDialog([](QDialog &d) {
        d.setProperty("touched", true);
        return int(QDialog::Accepted);
    });
    script.answerButton(QMessageBox::Ok); // of another kind: a dialog is rejected
    QCOMPARE(DialogSeam::runDialog(dialog), int(QDialog::Accepted));
    QVERIFY(dialog.property("touched").toBool());
    QCOMPARE(DialogSeam::runDialog(dialog), int(QDialog::Rejected));
    QCOMPARE(DialogSeam::runDialog(dialog), int(QDialog::Rejected)); // empty queue
    // Rejected runs are recorded like the accepted one.
    QCOMPARE(script.asked().size(), 3);
    QCOMPARE(script.asked().first().kind, DialogSeam::Kind::Dialog);
    QCOMPARE(script.asked().first().caption, QString("Pick one"));
}

ORQ_REGISTER_TEST(TestDialogSeam)
#include "test_dialogseam.moc"
