// The window as it starts: the form's texts, the enabled states, the
// meta-object's order and the stored firmware directory.
#include "benchdialogs.h"
#include "benchtestsupport.h"
#include "testregistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSettings>
#include <QSpinBox>

// Every slot but metaObjectOrder builds a BenchRig of its own, so no window state passes from one
// test to the next. The stored firmware directory lives in QSettings, outside the window, which is
// why firmwareDirectory clears its key before the first click.
class TestBenchForm : public QObject {
    Q_OBJECT

private slots:
    void startsDisconnected();
    void formTexts();
    void metaObjectOrder();
    void cyclesStepAndLimits();
    void firmwareDirectory();
};

void TestBenchForm::startsDisconnected()
{
    // The sensor runs, but the window is only opened and never told to connect. That is the state
    // under test: the port is listed and can be chosen, while whatever needs a connection stays
    // disabled.
    BenchRig rig;
    QVERIFY(rig.startSensor());
    MainWindow &window = rig.openWindow();
    QCOMPARE(window.windowTitle(), QString("OxQ-7xxx Example Project"));
    auto *tabs = rig.widget<QTabWidget>("tabWidget");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->isTabEnabled(0), true);
    // Only the connection tab is usable at first; tabs 1 to 3 hold the settings pages, whose
    // titles formTexts checks.
    for (int tab = 1; tab <= 3; ++tab)
        QCOMPARE(tabs->isTabEnabled(tab), false);
    QVERIFY(rig.widget<QAbstractButton>("pushButton_connect")->isEnabled());
    QVERIFY(rig.widget<QAbstractButton>("pushButton_comPortRefresh")->isEnabled());
    QVERIFY(rig.widget<QComboBox>("comboBox_comPort")->isEnabled());
    QVERIFY(!rig.widget<QAbstractButton>("pushButton_disconnect")->isEnabled());
    QVERIFY(!rig.widget<QGroupBox>("groupBox_Firmware")->isEnabled());
    QCOMPARE(rig.widget<QComboBox>("comboBox_comPort")->currentText(), QString("COM3"));
    auto *rates = rig.widget<QComboBox>("comboBox_setBaudRate");
    QCOMPARE(rates->count(), 2);
    QCOMPARE(rates->itemText(0), QString("115200"));
    QCOMPARE(rates->itemText(1), QString("1250000"));
    // The object name doubles as the failure message, so a failing run says which of the six
    // labels was not empty.
    for (const char *name : {"label_identification_product", "label_identification_serial",
                             "label_identification_dmc", "label_identification_die",
                             "label_identification_firmwareVersion", "label_identification_bootloaderVersion"})
        QVERIFY2(rig.widget<QLabel>(name)->text().isEmpty(), name);
}

void TestBenchForm::formTexts()
{
    BenchRig rig;
    rig.openWindow();
    QCOMPARE(rig.widget<QAbstractButton>("pushButton_get_Rf_temperature")->text(), QString("get Rf Temperaure"));
    QCOMPARE(rig.widget<QAbstractButton>("pushButton_write_applicationFactoryDefaultSettings")->text(),
             QString("write factory application \ndefault settings"));
    auto *tabs = rig.widget<QTabWidget>("tabWidget");
    QCOMPARE(QStringList({tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
             QStringList({"Connection", "Sensor Settings", "Application Settings I", "Test Settings"}));
    // The degree sign is spelled as its two UTF-8 bytes. The literal is split before the C because
    // a hex escape takes in every hex digit that follows, and C is one.
    QCOMPARE(rig.widget<QSpinBox>("spinBox_tempPm")->suffix(), QString::fromUtf8("\xc2\xb0" "C"));
    QCOMPARE(rig.widget<QSpinBox>("spinBox_tempPm")->maximum(), 200);
    QCOMPARE(rig.widget<QSpinBox>("spinBox_pointCloudVeloMinFilter")->minimum(), -15300);
    QCOMPARE(rig.widget<QSpinBox>("spinBox_baudrate")->maximum(), 1250000);
    QVERIFY(rig.widget<QLineEdit>("lineEdit_firmwareFile")->isReadOnly());
}

void TestBenchForm::metaObjectOrder()
{
    // The static meta-object can be read without a window, so this test needs no rig.
    const QMetaObject &meta = MainWindow::staticMetaObject;
    QCOMPARE(QString(meta.className()), QString("MainWindow"));
    // Compared in order, so adding, removing or moving a signal or slot in the class declaration
    // fails here. moc lists signals before slots, which puts signalTimerStop() at the head. The
    // on_..._clicked names follow the pattern that QMetaObject::connectSlotsByName matches against
    // child object names, so renaming one can unhook its button.
    const QStringList expected = {
        "signalTimerStop()", "on_pushButton_get_identification_clicked()", "on_pushButton_connect_clicked()",
        "on_pushButton_disconnect_clicked()", "on_pushButton_comPortRefresh_clicked()",
        "on_pushButton_firmwareUpdate_clicked()", "on_pushButton_firmwareFile_clicked()",
        "on_pushButton_get_Rf_temperature_clicked()", "on_pushButton_get_pointCloud_clicked()",
        "on_pushButton_getErrorTable_clicked()", "on_pushButton_write_applicationSettings_clicked()",
        "on_pushButton_write_applicationFactoryDefaultSettings_clicked()",
        "on_pushButton_read_rangeProfile_clicked()", "on_pushButton_recordingPointCloud_clicked()",
        "on_pushButton_getPointCloudFilter_clicked()", "on_pushButton_setPointCloudFilter_clicked()",
        "on_pushButton_get_baudrate_clicked()", "on_pushButton_set_baudrate_clicked()"};
    QStringList methods;
    // methodOffset() skips the methods inherited from the base classes, leaving those MainWindow
    // declares itself.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << QString::fromLatin1(meta.method(i).methodSignature());
    QCOMPARE(methods, expected);
    QCOMPARE(meta.method(meta.methodOffset()).methodType(), QMetaMethod::Signal);
}

void TestBenchForm::cyclesStepAndLimits()
{
    BenchRig rig;
    rig.openWindow();
    auto *cycles = rig.widget<QSpinBox>("spinBox_numberOfCycles");
    QCOMPARE(cycles->value(), 100);
    // One step is 100 cycles, so 100 becomes 200.
    cycles->stepUp();
    QCOMPARE(cycles->value(), 200);
    // 0 is the lower limit: stepping down from it neither goes negative nor wraps round to the
    // maximum.
    cycles->setValue(0);
    cycles->stepDown();
    QCOMPARE(cycles->value(), 0);
    // 100000 is the upper limit. With a lower maximum setValue would have been cut back, and with
    // a higher one the step would have moved the value.
    cycles->setValue(100000);
    cycles->stepUp();
    QCOMPARE(cycles->value(), 100000);
}

// The file dialog starts in the stored directory while it exists, else at
// home; a choice stores its directory, a cancel changes nothing.
void TestBenchForm::firmwareDirectory()
{
    BenchRig rig;
    MainWindow &window = rig.openWindow();
    // The directory exists until the test returns, so the second click below finds a stored path
    // that is still there.
    QTemporaryDir chosen;
    const QString file = chosen.filePath("sensor.bin");
    QSettings settings("Korvanex GmbH", QCoreApplication::applicationName());
    // A path left by an earlier run would be offered instead of home, so the key goes before the
    // first click.
    settings.remove("FirmwareLastPath");
    {
        // Each block has its own script, so asked().at(0) is the request made by that block's
        // click.
        BenchDialogScript script;
        script.answerFile(file);
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_firmwareFile_clicked"));
        QCOMPARE(script.asked().size(), 1);
        const BenchDialogs::Request request = script.asked().at(0);
        QCOMPARE(request.kind, BenchDialogs::Kind::OpenFile);
        QCOMPARE(request.caption, QString("Select firmware file"));
        QCOMPARE(request.filter, QString("Firmwarefile (*.bin)"));
        QCOMPARE(request.directory, QDir::homePath());
    }
    // The window writes the key through its own QSettings object; sync() brings this one up to
    // date before the value is read.
    settings.sync();
    QCOMPARE(settings.value("FirmwareLastPath").toString(), chosen.path());
    QCOMPARE(rig.widget<QLineEdit>("lineEdit_firmwareFile")->text(), file);
    {
        BenchDialogScript script;
        // The cancelled dialog still opens in the directory stored by the first click; the stored
        // path and the line edit must come out unchanged.
        script.answerCancel();
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_firmwareFile_clicked"));
        QCOMPARE(script.asked().at(0).directory, chosen.path());
    }
    settings.sync();
    QCOMPARE(settings.value("FirmwareLastPath").toString(), chosen.path());
    QCOMPARE(rig.widget<QLineEdit>("lineEdit_firmwareFile")->text(), file);
    // A stored directory that has gone: home is offered.
    settings.setValue("FirmwareLastPath", chosen.path() + "/gone");
    settings.sync();
    {
        // No answer is scripted here, because only the directory offered is checked.
        BenchDialogScript script;
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_firmwareFile_clicked"));
        QCOMPARE(script.asked().at(0).directory, QDir::homePath());
    }
}

ORQ_REGISTER_TEST(TestBenchForm)
#include "test_benchform.moc"
