// Connecting (1250000 baud, then 115200) and disconnecting against the
// emulated sensor, through the real library and QSerialPort.
#include "benchtestsupport.h"
#include "testregistry.h"

#include <QGroupBox>
#include <QSpinBox>

class TestBenchConnection : public QObject {
    Q_OBJECT

private slots:
    void connect_data();
    void connect();
    void enabledStatesFollowTheConnection();
    void unknownProductCodeKeepsTheStoredOne();
};

void TestBenchConnection::connect_data()
{
    QTest::addColumn<int>("sensorPort");   // 0: no sensor
    QTest::addColumn<quint32>("sensorRate");
    QTest::addColumn<QString>("portText"); // added to the box and chosen; empty: the listed port
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("connected");
    const QStringList noOpen = {"init comport failed", "init comport failed"};
    QTest::newRow("1250000") << 3 << 1250000u << "" << QStringList({"connected with sensor at baudrate 1250000"})
                             << true;
    QTest::newRow("115200 only") << 3 << 115200u << ""
                                 << QStringList({"failed to get product number with baudrate 1250000",
                                                 "connected with sensor at baudrate 115200"})
                                 << true;
    QTest::newRow("no port") << 0 << 0u << "" << noOpen << false;
    QTest::newRow("no digits") << 3 << 1250000u << "ttyUSB" << noOpen << false;
    // 300 must not become 44: nothing reaches the sensor on COM44.
    QTest::newRow("COM300 beside COM44") << 44 << 1250000u << "COM300" << noOpen << false;
}

void TestBenchConnection::connect()
{
    QFETCH(int, sensorPort);
    QFETCH(quint32, sensorRate);
    QFETCH(QString, portText);
    BenchRig rig;
    if (sensorPort != 0)
        QVERIFY(rig.startSensor(sensorRate, false, sensorPort));
    rig.openWindow();
    auto *ports = rig.widget<QComboBox>("comboBox_comPort");
    QCOMPARE(ports->count(), sensorPort != 0 ? 1 : 0);
    if (!portText.isEmpty()) {
        ports->addItem(portText);
        ports->setCurrentText(portText);
    }
    rig.emulator.clearLog();
    LogCapture log;
    rig.click("pushButton_connect");
    QTEST(log.lines, "lines");
    QFETCH(bool, connected);
    QCOMPARE(rig.widget<QAbstractButton>("pushButton_disconnect")->isEnabled(), connected);
    if (connected) {
        QCOMPARE(rig.widget<QSpinBox>("spinBox_baudrate")->value(), int(sensorRate));
        QCOMPARE(rig.widget<QComboBox>("comboBox_setBaudRate")->currentText(), QString::number(sensorRate));
    }
    if (sensorPort == 44)
        QVERIFY(rig.emulator.receivedLog().isEmpty());
}

void TestBenchConnection::enabledStatesFollowTheConnection()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    auto *tabs = rig.widget<QTabWidget>("tabWidget");
    const auto groups = {"groupBox_Sensor", "groupBox_Application", "groupBox_recording"};
    auto expectState = [&](bool connected) {
        QCOMPARE(rig.widget<QAbstractButton>("pushButton_connect")->isEnabled(), !connected);
        QCOMPARE(rig.widget<QAbstractButton>("pushButton_disconnect")->isEnabled(), connected);
        for (const char *group : groups)
            QCOMPARE(rig.widget<QGroupBox>(group)->isEnabled(), connected);
        for (int tab = 1; tab <= 3; ++tab)
            QCOMPARE(tabs->isTabEnabled(tab), connected);
        QVERIFY(!rig.widget<QGroupBox>("groupBox_Firmware")->isEnabled());
    };
    expectState(true);
    LogCapture log;
    rig.click("pushButton_disconnect");
    QVERIFY(log.lines.isEmpty());
    expectState(false);
    rig.click("pushButton_connect");
    QCOMPARE(log.lines, QStringList({"connected with sensor at baudrate 1250000"}));
    expectState(true);
}

// 0xFFFFFFFF is no product code: the point cloud still reads as for 7318.
void TestBenchConnection::unknownProductCodeKeepsTheStoredOne()
{
    BenchRig rig;
    QVERIFY(rig.startConnected(0xFFFFFFFFu));
    LogCapture log;
    rig.click("pushButton_get_pointCloud");
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines.at(0).startsWith(" ORQ7318_get_PointCloud  "), qPrintable(log.lines.at(0)));
}

ORQ_REGISTER_TEST(TestBenchConnection)
#include "test_benchconnection.moc"
