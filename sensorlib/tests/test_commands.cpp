// Every core command against the emulated sensor through the real serial port:
// request bytes, reply length, decoded record; length rules and the forms of
// the point cloud.
#include "emulatedsensor.h"
#include "sensorwire.h"
#include "testregistry.h"

#include <QProcess>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Calls each command in a table through the real port and compares three things: the request the
// emulator received, the length of the reply, and the record or sensor state that results. The
// expected bytes come from a second scene, the twin, set up apart from the emulator's own. The
// other tests send replies of wrong length and the forms of the point cloud, and pass null
// records. Each test gets a fresh emulated sensor, so faults and settings do not carry over.
// Behaviour before initialisation needs a process that has never initialised the module, so the
// executable starts itself again for it.
const ORQ7318_PointCloudFilterParm_kt kFilter = {500, 12000, -3000, 4000, 2, 1, 0};

using Run = std::function<ORQ7318_Result_kt(SensorEmulator &emulator, QByteArray *got)>;
using Expect = std::function<QByteArray(SensorScene &twin)>;

// One command as the tests see it. The reply length counts the payload only, and 0 marks a command
// that returns no record, which wrongLength_data relies on.
struct CommandRow {
    const char *name;
    quint16 command;
    QByteArray requestPayload;
    int replyLength;
    Run run;       // gives the caller's record, or for writers the sensor's state after the call
    Expect expect;
};

// Makes a Run from a plain read function. The record is filled with a pattern first and handed
// over even when the call fails, so a caller can see whether a failed read touched it.
template <typename T>
Run reader(ORQ7318_Result_kt (*function)(T *))
{
    return [function](SensorEmulator &, QByteArray *got) {
        T record = patterned<T>();
        const ORQ7318_Result_kt result = function(&record);
        *got = bytesOf(record);
        return result;
    };
}

// For results that do not depend on the scene. The value is captured by copy, as the function
// object outlives this call.
template <typename T>
Expect constant(const T &value)
{
    return [value](SensorScene &) { return bytesOf(value); };
}

const QVector<CommandRow> &commandRows()
{
    // Built on the first call and kept until the program ends, so the references given out by
    // rowNamed stay valid.
    static const QVector<CommandRow> rows = {
        {"identification", 0x01D2, {}, 62, reader(ORQ7318_get_identification),
         [](SensorScene &s) { return bytesOf(s.identification()); }},
        {"rfTemperature", 0x03D2, {}, 20, reader(ORQ7318_get_rfTemperature),
         [](SensorScene &s) { return bytesOf(s.rfTemperature()); }},
        {"errorHandlingTable", 0x04D2, {}, 388, reader(ORQ7318_get_errorHandlingTable),
         [](SensorScene &s) { return bytesOf(s.errorTable()); }},
        {"getBaudRate", 0x15D4, {}, 4, reader(ORQ7318_get_baudRate), constant(quint32(115200))},
        {"rangeProfile", 0x02D4, {}, 264, reader(ORQ7318_get_RangeProfile),
         [](SensorScene &s) { return bytesOf(s.rangeProfile()); }},
        {"pointCloud", 0x06D4, {}, 1228, reader(ORQ7318_get_PointCloud),
         [](SensorScene &s) { return bytesOf(s.pointCloud()); }},
        {"getFilter", 0x13D4, {}, 12, reader(ORQ7318_get_PointCloudFilterParameter),
         [](SensorScene &s) { return bytesOf(s.filter()); }},
        {"setFilter", 0x13D5, bytesOf(kFilter), 0,
         [](SensorEmulator &e, QByteArray *got) {
             // A writer has no record of its own, so the proof is the filter the emulator holds
             // after the call.
             const ORQ7318_Result_kt result = ORQ7318_set_PointCloudFilterParameter(kFilter);
             *got = bytesOf(e.scene().filter());
             return result;
         },
         constant(kFilter)},
        {"setBaudRate", 0x15D5, bytesOf(quint32(1250000)), 0,
         [](SensorEmulator &e, QByteArray *got) {
             const ORQ7318_Result_kt result = ORQ7318_set_baudRate(1250000);
             // The emulator takes the new rate just after its reply went out.
             QElapsedTimer wait;
             wait.start();
             // Gives up after two seconds. The old rate is then handed back, and roundTrip fails
             // on the comparison instead of hanging.
             while (e.baudRate() != 1250000 && wait.elapsed() < 2000)
                 QThread::msleep(1);
             *got = bytesOf(e.baudRate());
             return result;
         },
         constant(quint32(1250000))},
        {"applicationSettings", 0x00D5, {}, 0,
         [](SensorEmulator &e, QByteArray *got) {
             // The count is 1 because the emulator is new for each row and this is its first
             // store.
             const ORQ7318_Result_kt result = ORQ7318_write_applicationSettings();
             *got = bytesOf(e.scene().settingsStoreCount());
             return result;
         },
         constant(1)},
        {"factoryDefaults", 0x08D5, {}, 0,
         [](SensorEmulator &e, QByteArray *got) {
             // Moves the filter away from its defaults first. Otherwise a command that did nothing
             // would pass as well.
             e.scene().setFilter(kFilter);
             const ORQ7318_Result_kt result = ORQ7318_write_applicationFactoryDefaultSettings();
             *got = bytesOf(e.scene().filter());
             return result;
         },
         constant(SensorScene::defaultFilter())},
        {"startBootloader", 0x02D3, {}, 0,
         [](SensorEmulator &, QByteArray *got) {
             // Starting the bootloader leaves nothing to read back, so only the result, the
             // request and the reply length are checked.
             got->clear();
             return ORQ7318_write_startBootloader();
         },
         [](SensorScene &) { return QByteArray(); }},
    };
    return rows;
}

const CommandRow &rowNamed(const QString &name)
{
    for (const CommandRow &row : commandRows()) {
        if (name == QLatin1String(row.name))
            return row;
    }
    // Ends the whole run: an unknown name is a mistake in the test table, and there is no row that
    // could be returned.
    qFatal("no command row %s", qPrintable(name));
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so faults,
    // filter and store count start afresh every time.
    void init()
    {
        m_sensor = std::make_unique<EmulatedSensor>();
        QVERIFY(m_sensor->start());
    }
    void cleanup() { m_sensor.reset(); }

    // The column holds the row's name, which QtTest can store and print as it is. CommandRow would
    // first have to be made known as a metatype.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("row");
        for (const CommandRow &row : commandRows())
            QTest::newRow(row.name) << QString::fromLatin1(row.name);
    }
    void roundTrip()
    {
        QFETCH(QString, row);
        const CommandRow &c = rowNamed(row);
        // Supplies the expected values independently of the emulator, whose own scene the command
        // may just have changed.
        SensorScene twin;
        EmulatedSensor::makeTwin(twin);

        QByteArray got;
        QCOMPARE(c.run(m_sensor->emulator, &got), ORQ7318_OK);
        // Compares all bytes received, so a second request or a stray byte fails as well as a
        // wrong frame. The leading 0 is the address.
        QCOMPARE(m_sensor->emulator.receivedBytes(), sensorwire::encode({0, c.command, c.requestPayload}));
        // The command functions leave their last reply in this shared variable, so it has to be
        // read before another command runs.
        QCOMPARE(int(sensorReply.length), c.replyLength);
        QCOMPARE(got, c.expect(twin));
    }

    void identificationFields_data()
    {
        QTest::addColumn<quint32>("product");
        QTest::newRow("7318") << 7318u;
        QTest::newRow("7326") << 7326u;
        QTest::newRow("7334") << 7334u;
        // A product code outside the three above is passed on and does not make the call fail.
        QTest::newRow("another") << 4711u;
    }
    void identificationFields()
    {
        QFETCH(quint32, product);
        ORQ7318_Identification_kt id = SensorScene::defaultIdentification();
        id.ui32_productCode = product;
        // Four different bytes with the top bit set, so a swapped byte order or a lost high byte
        // would show.
        id.ui32_serialNumber = 0xFEDCBA98;
        id.firmwareVersion = {3, 7, 3};
        id.bootloaderVersion = {1, 12, 2};
        // The largest value a 16-bit field can hold.
        id.spareVersion = {65535, 65535, 65535};
        m_sensor->emulator.scene().setIdentification(id);

        ORQ7318_Identification_kt got = patterned<ORQ7318_Identification_kt>();
        QCOMPARE(ORQ7318_get_identification(&got), ORQ7318_OK);
        QCOMPARE(bytesOf(got), bytesOf(id));
    }

    // One byte more or less than the record: 272, and the record keeps its contents.
    void wrongLength_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("delta");
        for (const CommandRow &row : commandRows()) {
            // Commands without a reply payload are left out: one byte less than nothing cannot be
            // sent, and their bytes show the sensor's state, not a caller's record.
            if (row.replyLength == 0)
                continue;
            QTest::addRow("%s+1", row.name) << QString::fromLatin1(row.name) << 1;
            QTest::addRow("%s-1", row.name) << QString::fromLatin1(row.name) << -1;
        }
    }
    void wrongLength()
    {
        QFETCH(QString, row);
        QFETCH(int, delta);
        const CommandRow &c = rowNamed(row);
        m_sensor->emulator.injectFault(c.command, SensorFault::WrongLength, FaultRepeat::Once, delta);

        QByteArray got;
        QCOMPARE(c.run(m_sensor->emulator, &got), ORQ7318_ERR_LENGTH);
        // 0x5A is the byte that patterned() fills records with, so finding it everywhere means
        // that the failed call wrote nothing.
        QCOMPARE(got, QByteArray(got.size(), char(0x5A)));
        // The fault was used up: the next call succeeds.
        QCOMPARE(c.run(m_sensor->emulator, &got), ORQ7318_OK);
    }

    // Two lengths are accepted, 1228 and 148, at either address. For other lengths the address
    // decides the error: 500 bytes give the point cloud's own code from address 1 and the general
    // length error from address 0.
    void pointCloudForms_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("addressOne");
        QTest::addColumn<int>("result");
        QTest::newRow("full") << 1228 << false << int(ORQ7318_OK);
        QTest::newRow("full, address 1") << 1228 << true << int(ORQ7318_OK);
        QTest::newRow("short") << 148 << false << int(ORQ7318_OK);
        QTest::newRow("short, address 1") << 148 << true << int(ORQ7318_OK);
        QTest::newRow("500, address 1") << 500 << true << int(ORQ7318_ERR_POINTCLOUD_LENGTH);
        QTest::newRow("500") << 500 << false << int(ORQ7318_ERR_LENGTH);
        QTest::newRow("empty") << 0 << false << int(ORQ7318_ERR_LENGTH);
        // A slot takes 1228 - 1216 = 12 bytes. Even a reply made up of whole slots is refused when
        // it has neither of the two lengths.
        QTest::newRow("one slot short of full, address 1") << 1216 << true << int(ORQ7318_ERR_POINTCLOUD_LENGTH);
    }
    void pointCloudForms()
    {
        QFETCH(int, length);
        QFETCH(bool, addressOne);
        QFETCH(int, result);
        SensorEmulator &emu = m_sensor->emulator;
        // The faults count differently. WrongLength takes a difference, so -1228 brings the full
        // reply down to 0, while ShortForm takes the length itself.
        if (length == 0)
            emu.injectFault(0x06D4, SensorFault::WrongLength, FaultRepeat::Once, -1228);
        else
            emu.injectFault(0x06D4, SensorFault::ShortForm, FaultRepeat::Once, length);
        // Injected on top of the length fault, so both act on the same reply.
        if (addressOne)
            emu.injectFault(0x06D4, SensorFault::AddressOne);
        SensorScene twin;
        EmulatedSensor::makeTwin(twin);
        const QByteArray sent = bytesOf(twin.pointCloud());

        ORQ7318_PointCloud_kt cloud = patterned<ORQ7318_PointCloud_kt>();
        QCOMPARE(ORQ7318_get_PointCloud(&cloud), result);
        const QByteArray got = bytesOf(cloud);
        // How many bytes of the record the call may write. For the short form the first 148 must
        // match the twin and the other 1080 keep the pattern; after an error all 1228 do.
        const int changed = result == ORQ7318_OK ? length : 0;
        QCOMPARE(got.left(changed), sent.left(changed));
        QCOMPARE(got.mid(changed), QByteArray(got.size() - changed, char(0x5A)));
    }

    void nullRecordIsRefused()
    {
        QCOMPARE(ORQ7318_get_PointCloud(nullptr), ORQ7318_ERR_NULL_BUFFER);
        QCOMPARE(ORQ7318_get_identification(nullptr), ORQ7318_ERR_NULL_BUFFER);
        QCOMPARE(ORQ7318_get_errorHandlingTable(nullptr), ORQ7318_ERR_NULL_BUFFER);
        // The identification call works with a poll budget of its own, so this checks that a
        // refused call has not left a different one behind.
        QCOMPARE(sensorPollBudget, int32_t(SENSOR_DEFAULT_POLL_BUDGET));
        QVERIFY(m_sensor->emulator.receivedBytes().isEmpty());
    }

    // Module state cannot be un-bound in this process, so a fresh one checks it.
    void writersBeforeInit()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORQ_TEST_BEFORE_INIT"), QStringLiteral("1"));
        // Under the leak checker Qt's own leftovers would turn the child's exit code.
        env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("exitcode=0"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same executable, limited to the one class. The variable set above keeps that
        // class from skipping itself.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-class"), QStringLiteral("TestCommandsBeforeInit")});
        QVERIFY(child.waitForFinished(60000));
        // The exit code means something only after a normal exit, so a crash is checked for
        // separately. The child's merged output serves as the failure message.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
    }

private:
    std::unique_ptr<EmulatedSensor> m_sensor;
};

// Runs only in the child process started by TestCommands::writersBeforeInit.
class TestCommandsBeforeInit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // In an ordinary run the module may already be initialised by other tests. Skipping here,
        // in initTestCase, skips the whole class.
        if (!qEnvironmentVariableIsSet("ORQ_TEST_BEFORE_INIT"))
            QSKIP("runs in a process of its own", ); // Qt 5 takes a second, unused argument
    }

    void writersFailAndSendNothing()
    {
        EmulatedSensor sensor;
        QVERIFY(sensor.start(115200, 0));
        // Opens the port directly and not through ORQ7318_Init, so the line works while the
        // command layer is still without its buffers.
        QCOMPARE(serialPortOpen(EmulatedSensor::kPort, 115200), ORQ7318_OK);

        QCOMPARE(ORQ7318_set_PointCloudFilterParameter(kFilter), ORQ7318_ERR_REQUEST_PAYLOAD);
        // A value unlike the default, to show that the failing baud-rate call leaves the caller's
        // budget as it was.
        sensorSetPollBudget(777);
        QCOMPARE(ORQ7318_set_baudRate(1250000), ORQ7318_ERR_REQUEST_PAYLOAD);
        QCOMPARE(sensorPollBudget, 777);
        sensorSetPollBudget(SENSOR_DEFAULT_POLL_BUDGET);

        // A reader's request goes out; its reply has nowhere to go.
        ORQ7318_RfTemperature_kt temperature = patterned<ORQ7318_RfTemperature_kt>();
        QCOMPARE(ORQ7318_get_rfTemperature(&temperature), ORQ7318_ERR_MALFORMED);
        // The failed read has left the record alone, just as a bad reply would.
        QCOMPARE(bytesOf(temperature), bytesOf(patterned<ORQ7318_RfTemperature_kt>()));
        // The only bytes the sensor ever got are that request.
        QCOMPARE(sensor.emulator.receivedBytes(), sensorwire::encode({0, 0x03D2, {}}));
        // The expected bytes hold one request only, so this also proves that neither writer sent
        // anything.
        serialPortClose();
    }
};

// Both classes go into the same executable: an ordinary run skips the second one, and the child
// process picks it by name.
ORQ_REGISTER_TEST(TestCommands)
ORQ_REGISTER_TEST(TestCommandsBeforeInit)
#include "test_commands.moc"
