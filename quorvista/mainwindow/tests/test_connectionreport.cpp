// The readers' connection report as the main window shows it: device labels,
// port, baud rate, range-bin width, filter widgets and buttons for the
// serial and the bridge reader, and the error report of each.
#include "dialogseam.h"
#include "mainwindowhost.h"
#include "serialread.h"
#include "tcpread.h"
#include "testregistry.h"

#include <QApplication>
#include <QtTest>
#include <cstring>

namespace {

// Feeds the main window the report a reader sends after trying to connect, and checks what it does
// to labels, widgets, buttons, cursor and stored values. A Report holds one set of slot arguments;
// tests start from defaultReport(), because identification and filter have no initializers here,
// change the fields they are about and pass the result to deliver(). That calls
// slotReportConnection directly, so the window can be inspected as soon as it returns. Code 0 is a
// successful connection; the other codes tested must bring up one error box, drop the reader the
// report names and leave the shown device data alone.
struct Report {
    ORQ7318_Identification_kt identification;
    QString port;
    ORQ7318_ModulationScheme_kt scheme = 0;
    float rangeOffset = 0;
    ORQ7318_PointCloudFilterParm_kt filter;
    interface_t interf = INTERFACE_SERIAL;
    ORQ7318_Baudrate_kt baudRate = 115200;
};

// Gives a complete, successful report from a 7318 on serial port 7.
Report defaultReport()
{
    Report r;
    // Clears the fields that are not set below, so no report carries indeterminate values.
    std::memset(&r.identification, 0, sizeof r.identification);
    r.identification.ui32_productCode = 7318;
    r.identification.ui32_serialNumber = 1000123;
    // Major, minor and digit count: 1, 5 and 3 become the text 1.005.
    r.identification.firmwareVersion = {1, 5, 3};
    // The digit count is 1 here, yet the label is expected to read 2.007, because the bootloader
    // text always has three digits.
    r.identification.bootloaderVersion = {2, 7, 1};
    // Differs from the two versions above, so a label filled from this field would fail its check.
    r.identification.spareVersion = {9, 9, 9};
    // Only the number is sent; the window adds the prefix and shows COM7.
    r.port = QStringLiteral("7");
    // In order: range minimum and maximum in millimetres, velocity minimum and maximum, then three
    // switches, the last of which drives the single-target check box.
    r.filter = {500, 2500, -1000, 1500, 1, 1, 0};
    return r;
}

// Calls the slot by name and passes code 0, success, unless told otherwise. A failed QVERIFY in
// here marks the test as failed but returns only from this helper, so the caller's own checks
// still run.
void deliver(MainWindow &w, const Report &r, ORQ7318_Result_kt code = 0)
{
    // The direct connection runs the slot in this thread before invokeMethod() returns. Arguments
    // are matched by the type names written in Q_ARG, so these must be spelled as in the slot's
    // declaration; if no slot matches, the call returns false and the check fails.
    QVERIFY(QMetaObject::invokeMethod(&w, "slotReportConnection", Qt::DirectConnection,
                                      Q_ARG(ORQ7318_Identification_kt, r.identification),
                                      Q_ARG(ORQ7318_Result_kt, code), Q_ARG(QString, r.port),
                                      Q_ARG(ORQ7318_ModulationScheme_kt, r.scheme), Q_ARG(float32_kt, r.rangeOffset),
                                      Q_ARG(ORQ7318_PointCloudFilterParm_kt, r.filter), Q_ARG(interface_t, r.interf),
                                      Q_ARG(ORQ7318_Baudrate_kt, r.baudRate)));
}

} // namespace

// Must stand at global scope, outside the unnamed namespace, because it specializes a Qt template.
// It lets a Report be a test table column.
Q_DECLARE_METATYPE(Report)

class TestConnectionReport : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void report_data();
    void report();
    void filterWidgets();
    void bridgeReport();
    void errorReport_data();
    void errorReport();
};

// QtTest runs this after each test function and each table row, also when a check failed and left
// the test early. Override cursors form a stack, so the loop pops until none is left; otherwise a
// wait cursor could leak into the next test.
void TestConnectionReport::cleanup()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestConnectionReport::report_data()
{
    QTest::addColumn<Report>("r");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("bootloader");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("baudRate"); // the combo box afterwards
    QTest::addColumn<float>("binWidth");

    // The row stores a copy of r, so r can be reset and reused for the following rows without
    // changing this one.
    Report r = defaultReport();
    QTest::newRow("7318, scheme 0, COM7") << r << "1.005" << "2.007" << "Connected to Port: COM7" << "115200"
                                          << 0.04998752f;
    r = defaultReport();
    r.identification.ui32_productCode = 7326;
    r.scheme = 3;
    r.port = QStringLiteral("12");
    r.baudRate = 1250000;
    // The bootloader's own digit count is ignored; three digits always.
    r.identification.bootloaderVersion = {2, 7, 9};
    QTest::newRow("7326, scheme 3, COM12") << r << "1.005" << "2.007" << "Connected to Port: COM12" << "1250000"
                                           << 0.363196f;
    r = defaultReport();
    r.identification.ui32_productCode = 7334;
    r.scheme = 3;
    r.baudRate = 9600; // no such entry: the combo box keeps its choice
    // 1250000 is what report() selects beforehand; 9600 is not in the box, so that choice must
    // remain.
    QTest::newRow("7334, scheme 3, odd rate") << r << "1.005" << "2.007" << "Connected to Port: COM7" << "1250000"
                                              << 0.174014f;
    r = defaultReport();
    r.scheme = 4;
    QTest::newRow("scheme 4: every bin at the offset") << r << "1.005" << "2.007" << "Connected to Port: COM7"
                                                       << "115200" << 0.0f;
    r = defaultReport();
    r.identification.ui32_productCode = 7326;
    // The width table has columns 0 to 4. Scheme 9 falls back to column 0, which is 0.0439496 for
    // a 7326.
    r.scheme = 9;
    QTest::newRow("scheme 9: column 0") << r << "1.005" << "2.007" << "Connected to Port: COM7" << "115200"
                                        << 0.0439496f;
    r = defaultReport();
    // A damaged digit count must not widen the label without end.
    r.identification.firmwareVersion = {3, 12, 65535};
    // Padding to three digits does not cut a longer number: 1234 stays whole.
    r.identification.bootloaderVersion = {1, 1234, 0};
    QTest::newRow("damaged digit count, long minor") << r << "3.00012" << "1.1234" << "Connected to Port: COM7"
                                                     << "115200" << 0.04998752f;
}

void TestConnectionReport::report()
{
    QFETCH(Report, r);
    QFETCH(QString, firmware);
    QFETCH(QString, bootloader);
    QFETCH(QString, connection);
    QFETCH(QString, baudRate);
    QFETCH(float, binWidth);
    // Records the message boxes the window asks for; a successful report must ask for none.
    DialogScript script;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    // Preset to another rate than most rows report, so reading 115200 afterwards proves that the
    // report changed it.
    ui->comboBoxBaudrate->setCurrentText(QStringLiteral("1250000"));
    // The cursor and both buttons are put into the state of a running connection attempt, so the
    // checks below show what the report itself restores.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->pushButtonSearchAndConnect->setEnabled(false);
    ui->pushButtonWifiConnect->setEnabled(false);

    deliver(*w, r);
    QVERIFY(script.asked().isEmpty());
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), firmware);
    QCOMPARE(ui->labelSensorBootloaderVersionInformation->text(), bootloader);
    QCOMPARE(ui->labelSensorSerialNumberInformation->text(), QStringLiteral("1000123"));
    QCOMPARE(ui->labelSensorVersionInformation->text(), QString::number(r.identification.ui32_productCode));
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), connection);
    QCOMPARE(MainWindowTestAccess::productCode(*w), r.identification.ui32_productCode);
    QCOMPARE(ui->comboBoxBaudrate->currentText(), baudRate);
    QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), binWidth);
    // The scheme is kept as reported, even 9, although the bin width fell back to column 0.
    QCOMPARE(MainWindowTestAccess::reportedModulationScheme(*w), r.scheme);
    QVERIFY(ui->actionRecord->isEnabled());
    QVERIFY(ui->tabWidgetParameter->isEnabled());
    QVERIFY(ui->pushButtonSendParameter->isEnabled());
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(ui->pushButtonSearchAndConnect->isEnabled());
    // While the serial reader is connected, only its own button works, now as Disconnect; the Wifi
    // button stays disabled with its text unchanged.
    QVERIFY(!ui->pushButtonWifiConnect->isEnabled());
    QCOMPARE(ui->pushButtonWifiConnect->text(), QStringLiteral("Wifi (Raspberry Pi) Connect"));
    QVERIFY(!QApplication::overrideCursor());
}

// Sends two reports with opposite switches to the same window, so each check box and the combo box
// is seen changing in both directions or starting from either state.
void TestConnectionReport::filterWidgets()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    Report r = defaultReport();
    r.rangeOffset = -0.75f;
    deliver(*w, r);
    QCOMPARE(MainWindowTestAccess::rangeOffset(*w), -0.75f);
    QCOMPARE(ui->comboBoxSingleTargetFilter->currentIndex(), 1);
    QVERIFY(ui->checkBoxMinMaxFilter->isChecked());
    QVERIFY(!ui->checkBoxSingleTargetFilter->isChecked());
    // Range limits in metres, velocities as the sensor gives them.
    QCOMPARE(ui->doubleSpinBoxRangeFilterMin->value(), 0.5);
    QCOMPARE(ui->doubleSpinBoxRangeFilterMax->value(), 2.5);
    QCOMPARE(ui->doubleSpinBoxVelocityMin->value(), -1000.0);
    QCOMPARE(ui->doubleSpinBoxVelocityMax->value(), 1500.0);

    // A second report turns the switches the other way.
    r.filter = {1234, 5678, -15280, 15280, 0, 0, 7};
    deliver(*w, r);
    QCOMPARE(ui->comboBoxSingleTargetFilter->currentIndex(), 0);
    QVERIFY(!ui->checkBoxMinMaxFilter->isChecked());
    QVERIFY(ui->checkBoxSingleTargetFilter->isChecked());
    // 1234 mm becomes 1.234 m. The spin box needs three decimals for this, since it rounds to the
    // number it has.
    QCOMPARE(ui->doubleSpinBoxRangeFilterMin->value(), 1.234);
    QCOMPARE(ui->doubleSpinBoxRangeFilterMax->value(), 5.678);
    // A spin box clamps values to its range, so this also shows that the range reaches 15280 both
    // ways.
    QCOMPARE(ui->doubleSpinBoxVelocityMin->value(), -15280.0);
    QCOMPARE(ui->doubleSpinBoxVelocityMax->value(), 15280.0);
}

// Mirror image of the serial case: the Wifi button turns into Disconnect and the serial button is
// disabled.
void TestConnectionReport::bridgeReport()
{
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    Report r = defaultReport();
    // Not a number, so it must appear without the COM prefix.
    r.port = QStringLiteral("ETH");
    r.interf = INTERFACE_ETH;
    r.baudRate = 1250000;
    r.scheme = 2;
    r.identification.ui32_productCode = 7334;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    deliver(*w, r);
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Connected to Port: ETH"));
    QCOMPARE(ui->pushButtonWifiConnect->text(), QStringLiteral("Wifi (Raspberry Pi) Disconnect"));
    QVERIFY(ui->pushButtonWifiConnect->isEnabled());
    QVERIFY(!ui->pushButtonSearchAndConnect->isEnabled());
    // The doubled ampersand is Qt's way to write one visible ampersand; a single one would mark a
    // shortcut key.
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));
    // Product 7334 with scheme 2.
    QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), 0.13181f);
    QCOMPARE(MainWindowTestAccess::reportedModulationScheme(*w), 2u);
    QCOMPARE(ui->comboBoxBaudrate->currentText(), QStringLiteral("1250000"));
    QVERIFY(!QApplication::overrideCursor());
}

void TestConnectionReport::errorReport_data()
{
    QTest::addColumn<int>("interf");
    QTest::addColumn<int>("code");
    // The box prints the code in decimal, so 0x4242 must appear as 16962.
    QTest::newRow("serial, the sensor's code") << int(INTERFACE_SERIAL) << 0x4242;
    // The minus sign must survive into the text: Errorcode -2.
    QTest::newRow("serial, a negative code") << int(INTERFACE_SERIAL) << -2;
    QTest::newRow("bridge") << int(INTERFACE_ETH) << 282;
}

void TestConnectionReport::errorReport()
{
    QFETCH(int, interf);
    QFETCH(int, code);
    DialogScript script;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    // Both readers exist, so that the report shows which one it ends.
    serialread *&serial = MainWindowTestAccess::serialReader(*w);
    tcpread *&bridge = MainWindowTestAccess::tcpReader(*w);
    serial = new serialread;
    bridge = new tcpread;
    // Remembered for the end of the test: the failed report names a 7326 with scheme 3, which
    // would give 0.363196 if it were taken.
    const float binWidth = MainWindowTestAccess::rangeBinWidth(*w);
    ui->pushButtonSearchAndConnect->setEnabled(false);
    ui->pushButtonWifiConnect->setEnabled(false);
    // Starts as true, so the check below also fails if the callback is not run.
    bool waitCursorDuringBox = true;
    // Runs at the moment the box is asked for. The wait cursor must be gone by then, not only
    // after the user has answered.
    script.onAsk([&](const DialogSeam::Request &) { waitCursorDuringBox = QApplication::overrideCursor(); });
    QApplication::setOverrideCursor(Qt::WaitCursor);

    Report r = defaultReport();
    r.interf = interface_t(interf);
    r.identification.ui32_productCode = 7326;
    r.scheme = 3;
    deliver(*w, r, code);
    // Ends the test here if no box was asked for, before first() is used on an empty list.
    QCOMPARE(script.asked().size(), 1);
    const DialogSeam::Request box = script.asked().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.caption, QStringLiteral("ORQ Quorvista"));
    QCOMPARE(box.text, QStringLiteral("Error connecting to ORQ device! Errorcode ") + QString::number(code));
    QVERIFY(!waitCursorDuringBox);
    QVERIFY(!QApplication::overrideCursor());
    // Compares two truth values: the reader named in the report must be gone and the other one
    // must still be there.
    QCOMPARE(serial == nullptr, interf == INTERFACE_SERIAL);
    QCOMPARE(bridge == nullptr, interf == INTERFACE_ETH);
    // Both buttons work again, unlike after a success, where the other interface's button stays
    // disabled.
    QVERIFY(ui->pushButtonSearchAndConnect->isEnabled());
    QVERIFY(ui->pushButtonWifiConnect->isEnabled());
    QCOMPARE(ui->pushButtonSearchAndConnect->text(), QStringLiteral("Search && Connect"));
    QCOMPARE(ui->pushButtonWifiConnect->text(), QStringLiteral("Wifi (Raspberry Pi) Connect"));
    // Nothing of the failed report is taken.
    QCOMPARE(MainWindowTestAccess::labelConnection(*w)->text(), QStringLiteral("Disconnected"));
    QCOMPARE(ui->labelSensorFWVersionInformation->text(), QStringLiteral("0.0.0"));
    QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), binWidth);
    QVERIFY(!ui->actionRecord->isEnabled());
    QVERIFY(!ui->tabWidgetParameter->isEnabled());
}

ORQ_REGISTER_TEST(TestConnectionReport)
#include "test_connectionreport.moc"
