// One press of each sensor command button against the emulated sensor:
// what the sensor was made to say, the lines logged (whole) and what the
// window shows. "<t>" in an expected line stands for the measured ms.
#include "benchdialogs.h"
#include "benchtestsupport.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <functional>

namespace {

// What the error-table dialog held while it was open.
struct Seen {
    QString dialogTitle;
    QStringList headers;
    QList<QStringList> rows;
};

struct Case {
    const char *name;
    const char *button;
    std::function<void(BenchRig &)> arrange;
    QStringList lines;
    std::function<void(BenchRig &, const Seen &)> check;
};

void withVersion(BenchRig &rig, ORQ7318_Version_kt firmware)
{
    ORQ7318_Identification_kt id = SensorScene::defaultIdentification();
    id.firmwareVersion = firmware;
    rig.emulator.scene().setIdentification(id);
}

QString summary(const QString &firmware)
{
    return QStringLiteral(" ORQ7318_read_identification  \"7318 - 1000123 - 12648430 - "
                          "286326850/572653634/858980418/1145307202 - %1 - 1.3\"").arg(firmware);
}

void expectLabels(BenchRig &rig, const QStringList &texts)
{
    const QStringList names = {"label_identification_product", "label_identification_serial",
                               "label_identification_dmc", "label_identification_die",
                               "label_identification_firmwareVersion", "label_identification_bootloaderVersion"};
    QStringList shown;
    for (const QString &name : names)
        shown << rig.widget<QLabel>(qPrintable(name))->text();
    QCOMPARE(shown, texts);
}

std::function<void(BenchRig &, const Seen &)> versionShown(const QString &firmware)
{
    return [firmware](BenchRig &rig, const Seen &) {
        expectLabels(rig, {"7318", "1000123", "12648430", "286326850/572653634/858980418/1145307202", firmware,
                           "1.3"});
    };
}

std::function<void(BenchRig &)> fault(quint16 command, SensorFault kind, qint64 value = 0)
{
    return [=](BenchRig &rig) { rig.emulator.injectFault(command, kind, FaultRepeat::Once, value); };
}

int spinValue(BenchRig &rig, const char *name)
{
    return rig.widget<QSpinBox>(name)->value();
}

const QStringList kErrorHeaders = {"Time Stamp [s]", "Error Category", "Error Code"};

std::function<void(BenchRig &, const Seen &)> errorRows(int count, QStringList first = {})
{
    return [=](BenchRig &, const Seen &seen) {
        QCOMPARE(seen.dialogTitle, QString("Error Handling Table"));
        QCOMPARE(seen.headers, kErrorHeaders);
        QCOMPARE(seen.rows.size(), count);
        if (!first.isEmpty())
            QCOMPARE(seen.rows.at(0), first);
    };
}

std::function<void(BenchRig &, const Seen &)> pointRows(int count)
{
    return [=](BenchRig &, const Seen &) {
        QTableWidget *table = pointCloudTable();
        QVERIFY(table);
        QVERIFY(table->isVisible());
        QCOMPARE(table->rowCount(), count);
        QCOMPARE(table->columnCount(), 6);
        if (count > 0)
            QCOMPARE(table->verticalHeaderItem(count - 1)->text(), QString::number(count));
    };
}

const QList<Case> &cases()
{
    static const QList<Case> all = {
        {"identification 1.009", "pushButton_get_identification",
         [](BenchRig &rig) { withVersion(rig, {1, 9, 3}); }, {summary("1.009")}, versionShown("1.009")},
        {"identification 2.0005 (digits capped at 4)", "pushButton_get_identification",
         [](BenchRig &rig) { withVersion(rig, {2, 5, 7}); }, {summary("2.0005")}, versionShown("2.0005")},
        {"identification 3.12", "pushButton_get_identification",
         [](BenchRig &rig) { withVersion(rig, {3, 12, 1}); }, {summary("3.12")}, versionShown("3.12")},
        {"identification error", "pushButton_get_identification", fault(0x01D2, SensorFault::ErrorReply, 4660),
         {" ORQ7318_read_identification - error  4660"},
         [](BenchRig &rig, const Seen &) { expectLabels(rig, {"", "", "", "", "", ""}); }},
        {"rf temperature, 250 shown as 200", "pushButton_get_Rf_temperature",
         [](BenchRig &rig) {
             rig.emulator.scene().setRfTemperature({25, 1, 2, 3, 250, 5, 6, -3, 41, 9});
         },
         {" ORQ7318_get_rfTemperature "},
         [](BenchRig &rig, const Seen &) {
             QCOMPARE(QList<int>({spinValue(rig, "spinBox_tempRx0"), spinValue(rig, "spinBox_tempTx0"),
                                  spinValue(rig, "spinBox_tempPm"), spinValue(rig, "spinBox_tempDig0")}),
                      QList<int>({25, 200, -3, 41}));
         }},
        {"rf temperature error", "pushButton_get_Rf_temperature", fault(0x03D2, SensorFault::ErrorReply, 9),
         {" ORQ7318_get_rfTemperature - error  9"},
         [](BenchRig &rig, const Seen &) { QCOMPARE(spinValue(rig, "spinBox_tempTx0"), 0); }},
        {"get baudrate", "pushButton_get_baudrate",
         [](BenchRig &rig) { rig.widget<QComboBox>("comboBox_setBaudRate")->setCurrentIndex(0); },
         {" ORQ7318_set_baudRate passed - value  1250000"},
         [](BenchRig &rig, const Seen &) {
             QCOMPARE(spinValue(rig, "spinBox_baudrate"), 1250000);
             QCOMPARE(rig.widget<QComboBox>("comboBox_setBaudRate")->currentText(), QString("1250000"));
         }},
        {"get baudrate error", "pushButton_get_baudrate", fault(0x15D4, SensorFault::ErrorReply, 5),
         {" ORQ7318_set_baudRate - error  5"}, nullptr},
        {"application settings", "pushButton_write_applicationSettings", nullptr,
         {" ORQ7318_write_applicationSettings "},
         [](BenchRig &rig, const Seen &) { QCOMPARE(rig.emulator.scene().settingsStoreCount(), 1); }},
        {"application settings error", "pushButton_write_applicationSettings",
         fault(0x00D5, SensorFault::ErrorReply, 7), {" ORQ7318_write_applicationSettings - error  7"}, nullptr},
        {"factory defaults", "pushButton_write_applicationFactoryDefaultSettings", nullptr,
         {" ORQ7318_write_applicationFactoryDefaultSettings "}, nullptr},
        {"factory defaults error", "pushButton_write_applicationFactoryDefaultSettings",
         fault(0x08D5, SensorFault::ErrorReply, 8), {" ORQ7318_write_applicationFactoryDefaultSettings - error  8"},
         nullptr},
        {"get filter, values beyond the boxes at their limits", "pushButton_getPointCloudFilter",
         [](BenchRig &rig) { rig.emulator.scene().setFilter({150, 40000, -20000, 3000, 2, 1, 0}); },
         {"ORQ7318_get_PointCloudFilterParameter passed"},
         [](BenchRig &rig, const Seen &) {
             QCOMPARE(QList<int>({spinValue(rig, "spinBox_pointCloudRangeMinFilter"),
                                  spinValue(rig, "spinBox_pointCloudRangeMaxFilter"),
                                  spinValue(rig, "spinBox_pointCloudVeloMinFilter"),
                                  spinValue(rig, "spinBox_pointCloudVeloMaxFilter"),
                                  spinValue(rig, "spinBox_pointCloudSingleTargetFilterType")}),
                      QList<int>({150, 10000, -15300, 3000, 2}));
             QVERIFY(rig.widget<QCheckBox>("checkBox_enableMinMaxPointCloudFilter")->isChecked());
             QVERIFY(!rig.widget<QCheckBox>("checkBox_enableSingleTargetPointCloudFilter")->isChecked());
         }},
        {"get filter error", "pushButton_getPointCloudFilter", fault(0x13D4, SensorFault::ErrorReply, 3),
         {"ORQ7318_get_PointCloudFilterParameter - error"},
         [](BenchRig &rig, const Seen &) { QCOMPARE(spinValue(rig, "spinBox_pointCloudRangeMinFilter"), 0); }},
        {"set filter", "pushButton_setPointCloudFilter",
         [](BenchRig &rig) {
             rig.widget<QSpinBox>("spinBox_pointCloudRangeMinFilter")->setValue(300);
             rig.widget<QSpinBox>("spinBox_pointCloudRangeMaxFilter")->setValue(9000);
             rig.widget<QSpinBox>("spinBox_pointCloudVeloMinFilter")->setValue(-1200);
             rig.widget<QSpinBox>("spinBox_pointCloudVeloMaxFilter")->setValue(800);
             rig.widget<QSpinBox>("spinBox_pointCloudSingleTargetFilterType")->setValue(4);
             rig.widget<QCheckBox>("checkBox_enableSingleTargetPointCloudFilter")->setChecked(true);
         },
         {"ORQ7318_set_PointCloudFilterParameter passed"},
         [](BenchRig &rig, const Seen &) {
             const ORQ7318_PointCloudFilterParm_kt f = rig.emulator.scene().filter();
             QCOMPARE(QList<int>({f.ui16_rangeMin_mm, f.ui16_rangeMax_mm, f.si16_velocityMin_mmps,
                                  f.si16_velocityMax_mmps, f.ui16_singleTargetFilterType, f.ui8_minMaxFilterEnable,
                                  f.ui8_singleTargetFilterEnable}),
                      QList<int>({300, 9000, -1200, 800, 4, 0, 1}));
         }},
        {"set filter error", "pushButton_setPointCloudFilter", fault(0x13D5, SensorFault::ErrorReply, 3),
         {"ORQ7318_set_PointCloudFilterParameter - error"}, nullptr},
        {"point cloud, no points", "pushButton_get_pointCloud",
         [](BenchRig &rig) { rig.emulator.scene().setTargetCount(0); }, {" ORQ7318_get_PointCloud  <t> ms"},
         pointRows(0)},
        {"point cloud, short form of 10", "pushButton_get_pointCloud",
         [](BenchRig &rig) {
             rig.emulator.scene().setTargetCount(10);
             rig.emulator.scene().setFilter({0, 65535, -32768, 32767, 0, 0, 0});
             rig.emulator.injectFault(0x06D4, SensorFault::ShortForm);
         },
         {" ORQ7318_get_PointCloud  <t> ms"},
         [](BenchRig &rig, const Seen &seen) {
             pointRows(10)(rig, seen);
             // The same scene on the same clock gives the same points.
             SensorScene twin;
             twin.setClock([] { return quint64(4242424242ull); });
             twin.setTargetCount(10);
             twin.setFilter({0, 65535, -32768, 32767, 0, 0, 0});
             const ORQ7318_Point_kt p = twin.pointCloud().points[9];
             QCOMPARE(tableRow(pointCloudTable(), 9),
                      QStringList({QString::number(double(p.f32_range_m), 'g', 6),
                                   QString::number(double(p.f32_velocity_mps), 'g', 6),
                                   QString::number(p.ui8_power_dB), QString::number(p.ui8_snr_dB),
                                   QString::number(p.si8_rcs_dBm2), QString::number(p.ui8_confidence)}));
             QVERIFY(tableRow(pointCloudTable(), 9).at(0) != "0");
         }},
        {"point cloud, count over 100", "pushButton_get_pointCloud", fault(0x06D4, SensorFault::TooManyPoints, 250),
         {" ORQ7318_get_PointCloud  <t> ms"}, pointRows(100)},
        {"point cloud error", "pushButton_get_pointCloud", fault(0x06D4, SensorFault::ErrorReply, 11),
         {" ORQ7318_get_PointCloud - error  11   <t> ms"}, pointRows(0)},
        {"error table of 40 entries shows 32", "pushButton_getErrorTable",
         fault(0x04D2, SensorFault::TooManyEntries, 40), {"ORQ7318_get_errorHandlingTable passed"}, errorRows(32)},
        {"error table, negative count", "pushButton_getErrorTable", fault(0x04D2, SensorFault::TooManyEntries, -3),
         {"ORQ7318_get_errorHandlingTable passed"}, errorRows(0)},
        {"error table entry in column order", "pushButton_getErrorTable",
         [](BenchRig &rig) {
             ORQ7318_ErrorHandlingTable_kt table{};
             table.entries[0] = {-1, 7, 4000000000u};
             table.si32_nrOfEntries = 1;
             rig.emulator.scene().setErrorTable(table);
         },
         {"ORQ7318_get_errorHandlingTable passed"}, errorRows(1, {"4000000000", "-1", "7"})},
        {"error table failure opens an empty table", "pushButton_getErrorTable",
         fault(0x04D2, SensorFault::ErrorReply, 2), {"ORQ7318_get_errorHandlingTable failed"}, errorRows(0)},
    };
    return all;
}

QRegularExpression wholeLine(const QString &expected)
{
    QString pattern = QRegularExpression::escape(expected);
    pattern.replace(QRegularExpression::escape("<t>"), "\\d+");
    return QRegularExpression("^" + pattern + "$");
}

} // namespace

class TestBenchCommands : public QObject {
    Q_OBJECT

private slots:
    void press_data();
    void press();
    void productOtherThan7318();
    void baudRateWriteReconnects();
};

void TestBenchCommands::press_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

void TestBenchCommands::press()
{
    QFETCH(int, index);
    const Case &c = cases().at(index);
    BenchRig rig;
    QVERIFY(rig.startConnected());
    if (c.arrange)
        c.arrange(rig);
    Seen seen;
    BenchDialogScript script;
    script.answerDialog([&seen](QDialog &dialog) {
        seen.dialogTitle = dialog.windowTitle();
        auto *table = dialog.findChild<QTableWidget *>("tableWidget");
        for (int column = 0; table && column < table->columnCount(); ++column)
            seen.headers << table->horizontalHeaderItem(column)->text();
        for (int row = 0; table && row < table->rowCount(); ++row)
            seen.rows << tableRow(table, row);
        return int(QDialog::Accepted);
    });
    LogCapture log;
    rig.click(c.button);
    QCOMPARE(log.lines.size(), c.lines.size());
    for (int i = 0; i < c.lines.size(); ++i)
        QVERIFY2(wholeLine(c.lines.at(i)).match(log.lines.at(i)).hasMatch(), qPrintable(log.lines.at(i)));
    if (c.check)
        c.check(rig, seen);
}

// Another model: the table is made but not shown, and the sensor not asked.
void TestBenchCommands::productOtherThan7318()
{
    BenchRig rig;
    QVERIFY(rig.startConnected(7326));
    LogCapture log;
    rig.click("pushButton_get_pointCloud");
    QCOMPARE(log.lines, QStringList({"no valid product code"}));
    QTableWidget *table = pointCloudTable();
    QVERIFY(table);
    QVERIFY(!table->isVisible());
    QCOMPARE(rig.emulator.stats().requests(0x06D4), 0);
    rig.window.reset();
    QVERIFY(!pointCloudTable());
}

// The sensor answers, then changes its rate: the reconnect finds it at 115200.
void TestBenchCommands::baudRateWriteReconnects()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    rig.widget<QComboBox>("comboBox_setBaudRate")->setCurrentText("115200");
    LogCapture log;
    rig.click("pushButton_set_baudrate");
    QCOMPARE(log.lines, QStringList({" ORQ7318_set_baudRate passed - re-connect at baudrate  115200",
                                     "failed to get product number with baudrate 1250000",
                                     "connected with sensor at baudrate 115200"}));
    QCOMPARE(rig.emulator.baudRate(), 115200u);
    QCOMPARE(spinValue(rig, "spinBox_baudrate"), 115200);
    QVERIFY(rig.widget<QAbstractButton>("pushButton_disconnect")->isEnabled());
}

ORQ_REGISTER_TEST(TestBenchCommands)
#include "test_benchcommands.moc"
