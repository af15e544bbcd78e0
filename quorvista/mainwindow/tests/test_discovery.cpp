// Search && Connect against emulated sensors: the rates each port is tried
// at, one sensor against several, nothing found, a port held by someone
// else, a failing connection, and Disconnect with and without a recording.
#include "connectiondialog.h"
#include "dialogseam.h"
#include "doubleclick.h"
#include "emulatedports.h"
#include "mainwindowhost.h"
#include "qrecorddata.h"
#include "serialport.h"
#include "serialread.h"
#include "targetlistwindow.h"
#include "testregistry.h"
#include "ui_connectiondialog.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <cstring>

namespace {

// Clicks the main window's Search && Connect button while emulated sensors sit on the serial
// ports, then checks the form, the dialogs asked and the bytes a sensor received. The search and
// its chooser or "not found" box run inside the click, so their results can be checked as soon as
// it returns. The reader's report needs the event loop, so a connection or its failure has to be
// waited for. The tests create the ports first, then the dialog script, then the window, so the
// window is destroyed while the other two still exist. The serial port's owner is shared by the
// whole process, and it must be free again between tests.
enum : int { CMD_GET_RANGE_OFFSET = 0x0BD6 };

// Milliseconds, as an upper bound: the waits end as soon as their condition holds.
const int kWait = 10000; // only a hung reader runs into it

// Reduces the log to the distinct rates the host used, so order and repeats are lost: chunks at
// 115200, 115200 and 1250000 give {115200, 1250000}. A sensor that received nothing gives an empty
// set.
QSet<quint32> hostRates(const SensorEmulator &sensor)
{
    QSet<quint32> rates;
    for (const ReceivedChunk &chunk : sensor.receivedLog())
        rates.insert(chunk.hostRate);
    return rates;
}

// Keeps the order in which the requests were asked and returns copies, so the result stays valid
// after the script is cleared.
QList<DialogSeam::Request> askedOfKind(const DialogScript &script, DialogSeam::Kind kind)
{
    QList<DialogSeam::Request> requests;
    for (const DialogSeam::Request &r : script.asked()) {
        if (r.kind == kind)
            requests << r;
    }
    return requests;
}

// The null check has to come first: overrideCursor() returns a null pointer when no override is
// set.
bool waitCursorShown()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Starts from the default identification, so the fields not set here keep usable values. fwDigits
// is the width the minor number is padded to on display: 1, 5, 3 reads "1.005" and 3, 17, 2 reads
// "3.17".
ORQ7318_Identification_kt identificationWith(quint32 serialNumber, quint16 fwMajor, quint16 fwMinor,
                                             quint16 fwDigits)
{
    ORQ7318_Identification_kt id = SensorScene::defaultIdentification();
    id.ui32_serialNumber = serialNumber;
    id.firmwareVersion = {fwMajor, fwMinor, fwDigits};
    return id;
}

} // namespace

// Qt Test runs the private slots in the order declared, calls a test once per row of its _data
// slot, and runs cleanup() after each of these runs.
class TestDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void oneSensorAtItsRate_data();
    void oneSensorAtItsRate();
    void severalSensorsOpenTheChooser_data();
    void severalSensorsOpenTheChooser();
    void nothingFound_data();
    void nothingFound();
    void portHeldElsewhereProbesNothing();
    void failedConnectionThenSecondSearch();
    void disconnect();

private:
    // click() calls the window's handler directly and returns after it, so code behind this call
    // sees the finished search. On a disabled button click() does nothing.
    static void search(MainWindowHost &w) { w.ui()->pushButtonSearchAndConnect->click(); }
    // The caption changes to "Disconnect" when the connection is up, so it serves as the sign to
    // wait for. qWaitFor keeps processing events meanwhile, which lets the reader's report reach
    // the window; after kWait the result is false.
    static bool waitConnected(MainWindowHost &w)
    {
        return QTest::qWaitFor(
            [&] { return w.ui()->pushButtonSearchAndConnect->text() == QLatin1String("Disconnect"); }, kWait);
    }
};

// Runs once the test's locals are gone, so the window and its reader no longer exist when the
// owner is checked.
void TestDiscovery::cleanup()
{
    // Whatever a test did, the library's port is free again afterwards.
    QCOMPARE(serialPortOwner(), static_cast<const void *>(nullptr));
    // Override cursors are a stack belonging to the application, not to a window. A level left by
    // a test that stopped early would upset the next test's cursor checks, so all levels are
    // popped.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// triedRates is the complete set expected in the sensor's log. 115200 comes first, and the second
// rate is used when there is no answer: a sensor at 115200 sees {115200}, one at 1250000 sees
// both.
void TestDiscovery::oneSensorAtItsRate_data()
{
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<QSet<quint32>>("triedRates");
    QTest::newRow("115200, never tried at 1250000") << 115200u << QSet<quint32>{115200};
    QTest::newRow("1250000 only") << 1250000u << QSet<quint32>{115200, 1250000};
}

void TestDiscovery::oneSensorAtItsRate()
{
    QFETCH(quint32, rate);
    QFETCH(QSet<quint32>, triedRates);
    EmulatedPorts ports;
    SensorEmulator *sensor = ports.add(7, rate);
    QVERIFY(sensor);
    sensor->scene().setIdentification(identificationWith(4242, 1, 5, 3));
    // Differs from the 0.0 a new window starts with, so finding 0.25 there later shows that the
    // value came from the sensor.
    sensor->scene().setRangeOffset(0.25f);
    DialogScript script;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    // Has to be registered before the search prints the line. Qt Test also fails the test if the
    // message never comes, so this checks that COM7 was listed.
    QTest::ignoreMessage(QtDebugMsg, "  pseudo-terminal COM7");

    search(w);
    // No chooser, and the wait cursor stays until the reader reports.
    QVERIFY(script.asked().isEmpty());
    QVERIFY(waitCursorShown());
    // The reader exists already, but no event loop has run since the click, so its report is still
    // pending. The checks up to waitConnected() depend on this state in between and must not be
    // moved behind it.
    QVERIFY(MainWindowTestAccess::serialReader(*w));
    QVERIFY(!ui->pushButtonSearchAndConnect->isEnabled());
    QVERIFY(!ui->pushButtonWifiConnect->isEnabled());
    // The window is never shown here, so isVisible() would be false in any case; isHidden() asks
    // about the label's own state. The label keeps its last text while hidden, which the next
    // check reads.
    QVERIFY(ui->labelSearchStatus->isHidden());
    QCOMPARE(ui->labelSearchStatus->text(), QStringLiteral("Searching device on COM7"));

    QVERIFY(waitConnected(w));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(script.asked().isEmpty());
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Connected to Port: COM7"));
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), QStringLiteral("1.005"));
    QCOMPARE(ui->labelSensorSerialNumberInformation->text(), QStringLiteral("4242"));
    QCOMPARE(ui->comboBoxBaudrate->currentText(), QString::number(rate));
    QCOMPARE(MainWindowTestAccess::rangeOffset(*w), 0.25f);
    QVERIFY(ui->pushButtonSearchAndConnect->isEnabled());
    QVERIFY(!ui->pushButtonWifiConnect->isEnabled());
    // Read after the connection is up, so the log holds the reader's traffic as well as the
    // search's. A reader opening at a wrong rate would add that rate to the first row's set.
    QCOMPARE(hostRates(*sensor), triedRates);

    // The nine connections carry the frames to the window and the target list.
    QCOMPARE(MainWindowTestAccess::receivers(*w, SIGNAL(signalInitSerial(QString,ORQ7318_Baudrate_kt))), 1);
    QCOMPARE(MainWindowTestAccess::receivers(*w, SIGNAL(signalCloseSerial())), 1);
    QCOMPARE(MainWindowTestAccess::receivers(*w, SIGNAL(signalSendSettingsToSensor(ORQ7318_ModulationScheme_kt,
                                                                                    ORQ7318_PointCloudFilterParm_kt,
                                                                                    ORQ7318_Baudrate_kt))),
             1);
    // The model may still be empty at first. index(0, 0) is then invalid and its data an empty
    // string, so the loop simply goes on polling until a frame fills the cell.
    QStandardItemModel *targets = MainWindowTestAccess::targetListWindow(*w)->model;
    QTRY_VERIFY_WITH_TIMEOUT(!targets->index(0, 0).data().toString().isEmpty(), kWait);
}

// "answer" is a keyword that the dialog script in the test turns into an action on the chooser.
// The last two rows must both end without a connection, though they leave the dialog in different
// ways.
void TestDiscovery::severalSensorsOpenTheChooser_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("connectedPort"); // empty: nothing connects
    QTest::addColumn<QString>("serialNumber");
    QTest::newRow("Ok takes row 0") << "ok" << "COM3" << "303";
    QTest::newRow("double click on row 1") << "row 1" << "COM12" << "1212";
    QTest::newRow("Cancel") << "cancel" << "" << "";
    QTest::newRow("closed") << "close" << "" << "";
}

void TestDiscovery::severalSensorsOpenTheChooser()
{
    QFETCH(QString, answer);
    QFETCH(QString, connectedPort);
    QFETCH(QString, serialNumber);
    EmulatedPorts ports;
    // COM12 lists after COM3: numeric order, not the order of the names.
    SensorEmulator *twelve = ports.add(12, 115200);
    SensorEmulator *three = ports.add(3, 1250000);
    // The port that does not open lies between the two sensors by number. It must neither appear
    // as a row nor keep the search from reaching COM12.
    QVERIFY(twelve && three && ports.addDeadLink(5));
    twelve->scene().setIdentification(identificationWith(1212, 3, 17, 2));
    three->scene().setIdentification(identificationWith(303, 1, 5, 3));
    DialogScript script;
    QStringList rows;
    // A value currentIndex().row() does not give: it is -1 without a selection and 0 or more
    // otherwise. A -2 at the end means that the chooser never came up.
    int selectedRow = -2;
    bool cursorRestored = false;
    // Runs inside search(), while the chooser is waiting. The QCOMPARE macros leave a function
    // with a plain return, which does not fit a lambda returning int, so the findings are stored
    // and compared after the search.
    script.answerDialog([&](QDialog &dialog) {
        auto *chooser = qobject_cast<connectiondialog *>(&dialog);
        // Some other dialog is turned down instead of being used through a null pointer; rows then
        // stays empty and the comparison below fails.
        if (!chooser)
            return int(QDialog::Rejected);
        cursorRestored = !QApplication::overrideCursor();
        QTableView *table = chooser->ui->tableViewSerialList;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->model()->columnCount(); ++column)
                cells << table->model()->index(row, column).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        selectedRow = table->currentIndex().row();
        if (answer == QLatin1String("ok")) {
            // No row is clicked first: Ok has to take the row that is selected when the chooser
            // opens.
            chooser->ui->pushButtonOk->click();
        } else if (answer == QLatin1String("row 1")) {
            chooser->show();
            doubleClickRow(table, 1);
        } else if (answer == QLatin1String("cancel")) {
            chooser->ui->pushButtonCancel->click();
        } else {
            // QDialog turns close() into a rejection only while it is visible, so it has to be
            // shown first.
            chooser->show();
            chooser->close();
        }
        // Hands on the result that the buttons, the double click or the close left in the dialog,
        // not one made up here.
        return chooser->result();
    });
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();

    search(w);
    const QList<DialogSeam::Request> dialogs = askedOfKind(script, DialogSeam::Kind::Dialog);
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first().caption, QStringLiteral("Connection"));
    QCOMPARE(dialogs.first().parent, static_cast<QWidget *>(nullptr));
    QCOMPARE(rows, QStringList({"COM3|7318|303|1.005", "COM12|7318|1212|3.17"}));
    QCOMPARE(selectedRow, 0);
    QVERIFY(cursorRestored);
    QCOMPARE(script.asked().size(), 1); // no other box

    // Without a choice nothing is pending, so the idle state must be back when the click returns
    // and no waiting is needed.
    if (connectedPort.isEmpty()) {
        QVERIFY(!MainWindowTestAccess::serialReader(*w));
        QVERIFY(ui->pushButtonSearchAndConnect->isEnabled());
        QVERIFY(ui->pushButtonWifiConnect->isEnabled());
        QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));
        QVERIFY(!QApplication::overrideCursor());
        return;
    }
    QVERIFY(waitConnected(w));
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Connected to Port: ") + connectedPort);
    QCOMPARE(ui->labelSensorSerialNumberInformation->text(), serialNumber);
    // The reader opened the port at the rate the sensor answered at.
    QCOMPARE(ui->comboBoxBaudrate->currentText(), connectedPort == QLatin1String("COM3") ? "1250000" : "115200");
    QVERIFY(!QApplication::overrideCursor());
}

// With no port there is nothing to probe, with two there are two kinds of failure; both rows must
// end in the same single box.
void TestDiscovery::nothingFound_data()
{
    QTest::addColumn<bool>("withPorts");
    QTest::newRow("no port") << false;
    QTest::newRow("a silent sensor and a port that does not open") << true;
}

void TestDiscovery::nothingFound()
{
    QFETCH(bool, withPorts);
    EmulatedPorts ports;
    SensorEmulator *silent = nullptr;
    if (withPorts) {
        silent = ports.add(2, 115200);
        QVERIFY(silent && ports.addDeadLink(9));
        // The port opens but no command is ever answered, at either rate, so the search has to
        // give up by itself.
        silent->injectFault(FaultTable::kAnyCommand, SensorFault::Silence, FaultRepeat::Always);
        QTest::ignoreMessage(QtDebugMsg, "  pseudo-terminal COM2");
        QTest::ignoreMessage(QtDebugMsg, "  pseudo-terminal COM9");
    }
    DialogScript script;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    // Starts as true, so the check below also fails if the callback never runs.
    bool waitCursorDuringBox = true;
    // The cursor has to be read while the box is being asked for; after the search it would no
    // longer tell what the user saw behind the box.
    script.onAsk([&](const DialogSeam::Request &) { waitCursorDuringBox = QApplication::overrideCursor(); });

    search(w);
    QCOMPARE(script.asked().size(), 1);
    const DialogSeam::Request box = script.asked().first();
    QCOMPARE(box.kind, DialogSeam::Kind::Message);
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.caption, QStringLiteral("ORQ Quorvista"));
    QCOMPARE(box.text, QStringLiteral("Can not find ORQ devices!"));
    QVERIFY(!waitCursorDuringBox);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(ui->pushButtonSearchAndConnect->isEnabled());
    QVERIFY(ui->pushButtonWifiConnect->isEnabled());
    QVERIFY(ui->labelSearchStatus->isHidden());
    QVERIFY(!MainWindowTestAccess::serialReader(*w));
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
    // Null in the row without ports. With ports, both rates in the log show that silence at 115200
    // leads on to 1250000 before the search gives up.
    if (silent)
        QCOMPARE(hostRates(*silent), QSet<quint32>({115200, 1250000}));
}

// The port is claimed before the window exists. The search must then send nothing at all and end
// as if no sensor were there.
void TestDiscovery::portHeldElsewhereProbesNothing()
{
    EmulatedPorts ports;
    SensorEmulator *sensor = ports.add(4, 115200);
    QVERIFY(sensor);
    // The address is what identifies the owner, the value is never used. The variable has to live
    // as long as the claim does.
    const int download = 0; // stands for the firmware worker
    QVERIFY(serialPortClaim(&download));
    DialogScript script;
    MainWindowHost w;

    search(w);
    // The sensor would have answered at 115200, so an empty log means that the claim held the
    // search back.
    QCOMPARE(sensor->receivedLog().size(), 0);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().text, QStringLiteral("Can not find ORQ devices!"));
    QVERIFY(!MainWindowTestAccess::serialReader(*w));
    // The search leaves someone else's claim alone.
    QCOMPARE(serialPortOwner(), static_cast<const void *>(&download));
    // Must happen before the test returns: cleanup() expects no owner, and the claim would
    // otherwise keep the address of a dead local.
    serialPortRelease(&download);
}

void TestDiscovery::failedConnectionThenSecondSearch()
{
    EmulatedPorts ports;
    SensorEmulator *sensor = ports.add(7, 115200);
    QVERIFY(sensor);
    // The search reads only the identification; the reader fails at once.
    sensor->injectFault(CMD_GET_RANGE_OFFSET, SensorFault::ErrorReply, FaultRepeat::Once, -2);
    DialogScript script;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();

    search(w);
    // Unlike the "not found" box, this one follows the reader's report and appears after the click
    // has returned, so it is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(script.asked().size(), 1, kWait);
    const DialogSeam::Request box = script.asked().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.caption, QStringLiteral("ORQ Quorvista"));
    QCOMPARE(box.text, QStringLiteral("Error connecting to ORQ device! Errorcode -2"));
    QVERIFY(!MainWindowTestAccess::serialReader(*w));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(ui->pushButtonSearchAndConnect->isEnabled());
    QVERIFY(ui->pushButtonWifiConnect->isEnabled());
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
    QVERIFY(!ui->actionRecord->isEnabled());
    // The failed reader must have given up the port. With a claim left behind, the second search
    // would probe nothing, as in portHeldElsewhereProbesNothing().
    QCOMPARE(serialPortOwner(), static_cast<const void *>(nullptr));

    search(w);
    QVERIFY(waitConnected(w));
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Connected to Port: COM7"));
    // Still the one box of the failed attempt: the second connection asked nothing.
    QCOMPARE(script.asked().size(), 1);
}

// Clicks Disconnect twice on one connection: with a recorder set the click must be refused and
// change nothing, without one it must bring back the idle form.
void TestDiscovery::disconnect()
{
    EmulatedPorts ports;
    SensorEmulator *sensor = ports.add(6, 115200);
    QVERIFY(sensor);
    // Not the 7318 a new window starts with, so the last product code check can tell a kept value
    // from a reset one.
    sensor->scene().setProductCode(7326);
    DialogScript script;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    search(w);
    QVERIFY(waitConnected(w));
    // Kept for its address: after the refused click the window must still hold this very reader,
    // not a new one.
    serialread *reader = MainWindowTestAccess::serialReader(*w);
    const QString firmware = ui->labelSensorFWVersionInformation->text();

    // A recording holds the connection.
    recHeader_t header;
    std::memset(&header, 0, sizeof header);
    // A reference to the window's own pointer: assigning to it is what makes the window believe
    // that a recording is active.
    qRecordData *&recorder = MainWindowTestAccess::recorder(*w);
    recorder = new qRecordData(header, nullptr);
    ui->pushButtonSearchAndConnect->click();
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().icon, QMessageBox::Information);
    QCOMPARE(script.asked().first().text, QStringLiteral("Please stop your active recording first!"));
    QCOMPARE(MainWindowTestAccess::serialReader(*w), reader);
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Disconnect"));
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), firmware);
    QVERIFY(ui->actionRecord->isEnabled());
    QVERIFY(ui->tabWidgetParameter->isEnabled());
    delete recorder; // its save dialog is answered "cancel": nothing kept
    // The reference writes through to the window. Without this it would keep a dangling pointer
    // and refuse the next click as well.
    recorder = nullptr;

    // Drops the refusal and the recorder's save dialog from the log, so the check after the click
    // counts only what disconnecting asks.
    script.clear();
    ui->pushButtonSearchAndConnect->click();
    QVERIFY(script.asked().isEmpty());
    // No waiting here: by the time the click returns, the reader must be gone and the port
    // released.
    QVERIFY(!MainWindowTestAccess::serialReader(*w));
    QCOMPARE(serialPortOwner(), static_cast<const void *>(nullptr));
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), QStringLiteral("0.0.0"));
    QCOMPARE(ui->labelSensorSerialNumberInformation->text(), QStringLiteral("0.0.0"));
    QCOMPARE(ui->labelSensorBootloaderVersionInformation->text(), QStringLiteral("0.0.0"));
    QCOMPARE(ui->labelSensorVersionInformation->text(), QStringLiteral("0000"));
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));
    QVERIFY(ui->pushButtonSearchAndConnect->isEnabled());
    QVERIFY(ui->pushButtonWifiConnect->isEnabled());
    QVERIFY(!ui->actionRecord->isEnabled());
    QVERIFY(!ui->tabWidgetParameter->isEnabled());
    QVERIFY(!ui->pushButtonSendParameter->isEnabled());
    // What the sensor reported stays.
    QCOMPARE(MainWindowTestAccess::productCode(*w), 7326u);

    // The port was closed: a new search finds the sensor again.
    search(w);
    // Waits for the full connection, so the sensor has to answer the search and the reader once
    // more after the disconnect.
    QVERIFY(waitConnected(w));
}

ORQ_REGISTER_TEST(TestDiscovery)
#include "test_discovery.moc"
