// The core commands when the sensor misbehaves: every failure is a result
// code and leaves the caller's record alone; the poll budgets; the baud-rate
// switch; discovery at the second rate.
#include "emulatedsensor.h"
#include "sensorwire.h"
#include "testregistry.h"

#include <QtTest>
#include <memory>

// Makes the emulated sensor answer wrongly, late or not at all, and checks the result code, the
// caller's record and the state left for the next call. A fault is injected for one command code,
// mostly for a single use, and the command is then called over the real port. The poll budget is
// shared by the whole process, so a test that changes it must end with the default in place again.
// The declaration below lets SensorFault be used as a data column.
Q_DECLARE_METATYPE(SensorFault)

class TestCommandFaults : public QObject {
    Q_OBJECT

private slots:
    // There is no matching init(), because one test starts its sensor with other rates. This runs
    // after each row, also after a failed one.
    void cleanup() { m_sensor.reset(); }

    void replyFaults_data()
    {
        QTest::addColumn<SensorFault>("fault");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("budget");
        QTest::addColumn<int>("result");
        // For rows that can only end by running out of polls, so they need not sit through the
        // full budget.
        const int quick = 60; // polls; enough for a reply that comes at all
        const int full = SENSOR_DEFAULT_POLL_BUDGET;
        QTest::newRow("error reply") << SensorFault::ErrorReply << qint64(5) << full << 5;
        // The sensor's own error code becomes the result unchanged, here with both its upper and
        // its lower 16 bits in use.
        QTest::newRow("error reply, large code") << SensorFault::ErrorReply << qint64(0x7FFF0001) << full << 0x7FFF0001;
        QTest::newRow("error reply, high byte") << SensorFault::ErrorReplyHighByte << qint64(0) << full << int(ORQ7318_ERR_ERROR_REPLY);
        QTest::newRow("error reply, short code") << SensorFault::ErrorReplyShort << qint64(0) << full << int(ORQ7318_ERR_MALFORMED);
        QTest::newRow("bad checksum") << SensorFault::BadChecksum << qint64(0) << full << int(ORQ7318_ERR_MALFORMED);
        // This row and the next two end in a timeout, not in a malformed reply: no frame is
        // recognised, so the read goes on until the budget is spent. A bad checksum is found in a
        // recognised frame and fails at once.
        QTest::newRow("bad stop byte") << SensorFault::BadStop << qint64(0) << quick << int(ORQ7318_ERR_TIMEOUT);
        QTest::newRow("unequal lengths") << SensorFault::UnequalLengths << qint64(0) << quick << int(ORQ7318_ERR_TIMEOUT);
        QTest::newRow("leading garbage") << SensorFault::LeadingGarbage << qint64(0) << quick << int(ORQ7318_ERR_TIMEOUT);
        QTest::newRow("wrong echo, low") << SensorFault::WrongEchoLow << qint64(0) << full << int(ORQ7318_ERR_ECHO_LOW);
        QTest::newRow("wrong echo, high") << SensorFault::WrongEchoHigh << qint64(0) << full << int(ORQ7318_ERR_ECHO_HIGH);
        QTest::newRow("silence") << SensorFault::Silence << qint64(0) << quick << int(ORQ7318_ERR_TIMEOUT);
        QTest::newRow("flood") << SensorFault::Flood << qint64(0) << full << int(ORQ7318_ERR_OVERFLOW);
        QTest::newRow("trailing bytes") << SensorFault::TrailingBytes << qint64(0) << full << int(ORQ7318_OK);
        QTest::newRow("small pieces") << SensorFault::Pieces << qint64(3) << full << int(ORQ7318_OK);
        QTest::newRow("delayed") << SensorFault::Delay << qint64(150) << full << int(ORQ7318_OK);
    }
    void replyFaults()
    {
        QFETCH(SensorFault, fault);
        QFETCH(qint64, value);
        QFETCH(int, budget);
        QFETCH(int, result);
        startSensor();
        // What the value means depends on the fault: an error code for an error reply,
        // milliseconds for a delay.
        m_sensor->emulator.injectFault(0x03D2, fault, FaultRepeat::Once, value);
        sensorSetPollBudget(budget);

        ORQ7318_RfTemperature_kt temperature = patterned<ORQ7318_RfTemperature_kt>();
        QCOMPARE(ORQ7318_get_rfTemperature(&temperature), result);
        // After a success the record equals the sensor's, and after any failure it still holds the
        // pattern.
        const auto expected = result == ORQ7318_OK ? m_sensor->emulator.scene().rfTemperature()
                                                   : patterned<ORQ7318_RfTemperature_kt>();
        QCOMPARE(bytesOf(temperature), bytesOf(expected));

        // Whatever is left on the line is dropped by the next request.
        sensorSetPollBudget(SENSOR_DEFAULT_POLL_BUDGET);
        // The fault was for one use only, so this call shows that the line recovers without being
        // reopened.
        QCOMPARE(ORQ7318_get_rfTemperature(&temperature), ORQ7318_OK);
    }

    // Counts beyond the record's slots are passed on as the sensor sent them.
    void countsCopiedAsReceived()
    {
        startSensor();
        m_sensor->emulator.injectFault(0x06D4, SensorFault::TooManyPoints, FaultRepeat::Once, 250);
        m_sensor->emulator.injectFault(0x04D2, SensorFault::TooManyEntries, FaultRepeat::Once, 40);
        ORQ7318_PointCloud_kt cloud;
        QCOMPARE(ORQ7318_get_PointCloud(&cloud), ORQ7318_OK);
        // The call succeeds although the count is too large, so a caller must check the count
        // before using it to walk the array.
        QCOMPARE(int(cloud.ui16_nrOfPoints), 250);
        ORQ7318_ErrorHandlingTable_kt table;
        QCOMPARE(ORQ7318_get_errorHandlingTable(&table), ORQ7318_OK);
        QCOMPARE(table.si32_nrOfEntries, 40);
    }

    void staleBytesAreDropped()
    {
        startSensor();
        SensorEmulator &emu = m_sensor->emulator;
        emu.injectFault(0x01D2, SensorFault::StaleBytes, FaultRepeat::Once, 1);
        ORQ7318_Identification_kt id;
        QCOMPARE(ORQ7318_get_identification(&id), ORQ7318_OK);
        // Waits until the stale copy has gone out. Without this the second request could overtake
        // it, and the test would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(emu.stats().staleSent(), 1, 5000);
        // A whole inverted copy waits on the line now, and then some noise.
        emu.sendUnsolicited(QByteArray("\x68\x00\x01", 3));
        // Wiped, so that a match below cannot be left over from the first call.
        id = patterned<ORQ7318_Identification_kt>();
        QCOMPARE(ORQ7318_get_identification(&id), ORQ7318_OK);
        QCOMPARE(bytesOf(id), bytesOf(emu.scene().identification()));
    }

    void identificationProbeIsShort()
    {
        startSensor();
        m_sensor->emulator.injectFault(0x01D2, SensorFault::Silence);
        // Neither the default nor the probe's own budget, so the check below can tell which of
        // them remains.
        sensorSetPollBudget(1234);
        ORQ7318_Identification_kt id = patterned<ORQ7318_Identification_kt>();
        QCOMPARE(ORQ7318_get_identification(&id), ORQ7318_ERR_TIMEOUT);
        // The default comes back and not the caller's 1234: identification resets the budget,
        // whereas the baud-rate command keeps the caller's value.
        QCOMPARE(sensorPollBudget, int32_t(SENSOR_DEFAULT_POLL_BUDGET));
        QCOMPARE(bytesOf(id), bytesOf(patterned<ORQ7318_Identification_kt>()));

        // A reply 2.5 s late is past 250 polls but well within 5000.
        m_sensor->emulator.injectFault(0x01D2, SensorFault::Delay, FaultRepeat::Once, 2500);
        QCOMPARE(ORQ7318_get_identification(&id), ORQ7318_ERR_TIMEOUT);
        m_sensor->emulator.injectFault(0x03D2, SensorFault::Delay, FaultRepeat::Once, 1000);
        ORQ7318_RfTemperature_kt temperature;
        // Passes only because the failed probe has put the full budget back; a second's delay fits
        // into that.
        QCOMPARE(ORQ7318_get_rfTemperature(&temperature), ORQ7318_OK);
    }

    void setBaudRate_data()
    {
        // Kept as a plain int so that -1 can stand for no fault.
        QTest::addColumn<int>("fault"); // -1: none
        QTest::addColumn<int>("result");
        QTest::addColumn<quint32>("sensorRate");
        QTest::newRow("answers") << -1 << int(ORQ7318_OK) << 1250000u;
        // Silence counts as success, since a sensor that switches before it answers, as in the
        // next row, cannot be heard at the old rate.
        QTest::newRow("silent") << int(SensorFault::Silence) << int(ORQ7318_OK) << 1250000u;
        QTest::newRow("answers at the new rate") << int(SensorFault::SideEffectFirst) << int(ORQ7318_OK) << 1250000u;
        // The call fails, yet the sensor has switched: an error here does not mean that the old
        // rate still holds.
        QTest::newRow("bad checksum") << int(SensorFault::BadChecksum) << int(ORQ7318_ERR_MALFORMED) << 1250000u;
        QTest::newRow("refused") << int(SensorFault::ErrorReply) << 5 << 115200u;
    }
    void setBaudRate()
    {
        QFETCH(int, fault);
        QFETCH(int, result);
        QFETCH(quint32, sensorRate);
        startSensor();
        SensorEmulator &emu = m_sensor->emulator;
        // The 5 matters only to the refused row, where it comes back as the result.
        if (fault >= 0)
            emu.injectFault(0x15D5, SensorFault(fault), FaultRepeat::Once, 5);
        sensorSetPollBudget(4321);
        QCOMPARE(ORQ7318_set_baudRate(1250000), result);
        QCOMPARE(sensorPollBudget, 4321);
        QCOMPARE(emu.baudRate(), sensorRate);
        sensorSetPollBudget(SENSOR_DEFAULT_POLL_BUDGET);

        // The host's port is the caller's business.
        ORQ7318_Baudrate_kt rate = 0;
        // The call changes only the sensor. The host has to follow before the next command, except
        // after a refusal, when both are still at 115200.
        if (sensorRate != 115200) {
            QCOMPARE(serialPortSetBaudRate(int32_t(sensorRate)), ORQ7318_OK);
        }
        QCOMPARE(ORQ7318_get_baudRate(&rate), ORQ7318_OK);
        QCOMPARE(rate, sensorRate);
    }

    // Discovery: the 115200 probe fails on a sensor at 1250000, the second one finds it.
    void foundAtSecondRate_data()
    {
        QTest::addColumn<bool>("garbage");
        QTest::newRow("silent at a wrong rate") << false;
        QTest::newRow("noise at a wrong rate") << true;
    }
    void foundAtSecondRate()
    {
        QFETCH(bool, garbage);
        m_sensor = std::make_unique<EmulatedSensor>();
        // The sensor runs at the first rate and the host at the second, so they start out unable
        // to understand each other.
        QVERIFY(m_sensor->start(1250000, 115200, garbage));
        ORQ7318_Identification_kt id = patterned<ORQ7318_Identification_kt>();
        // The exact code is left open, as silence and noise may fail in different ways.
        QVERIFY(ORQ7318_get_identification(&id) != ORQ7318_OK);
        QCOMPARE(bytesOf(id), bytesOf(patterned<ORQ7318_Identification_kt>()));
        // Something did arrive at the sensor, but nothing that it could read at its own rate.
        QVERIFY(!m_sensor->emulator.receivedLog().isEmpty());
        QVERIFY(m_sensor->emulator.receivedBytes().isEmpty());

        // Initialises again on the same port without closing it first; only the rate differs.
        QCOMPARE(ORQ7318_Init(EmulatedSensor::kPort, 1250000), ORQ7318_OK);
        QCOMPARE(ORQ7318_get_identification(&id), ORQ7318_OK);
        QCOMPARE(id.ui32_productCode, 7318u);
    }

private:
    // The common start, with host and sensor at the same rate. It is called inside each test, so
    // that foundAtSecondRate can choose its own rates.
    void startSensor()
    {
        m_sensor = std::make_unique<EmulatedSensor>();
        QVERIFY(m_sensor->start());
    }

    std::unique_ptr<EmulatedSensor> m_sensor;
};

ORQ_REGISTER_TEST(TestCommandFaults)
#include "test_commands_faults.moc"
