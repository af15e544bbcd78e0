// The emulator's line as a host sees it through QSerialPort: the host's rate
// read from the pseudo-terminal, the log of what arrived, unknown and
// malformed input, the switch to a bootloader mode; and the demo program.
#include "orq7318.h"
#include "sensoremulator.h"
#include "sensorwire.h"
#include "testregistry.h"

#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Test stand-in for a bootloader: greets, echoes, goes back on "app".
class EchoMode : public EmulatorMode {
public:
    explicit EchoMode(EmulatorLine &line) : m_line(line) {}
    void onEnter() override { m_line.send("HELLO"); }
    void onBytes(const QByteArray &bytes) override
    {
        if (bytes == "app")
            m_line.switchMode(EmulatorModeKind::Application);
        else
            m_line.send(bytes);
    }

private:
    EmulatorLine &m_line;
};

EmulatorModeFactory echoFactory()
{
    return [](EmulatorLine &line) { return std::make_unique<EchoMode>(line); };
}

// Reads frames from a host port until one is whole or the time is up.
bool readFrame(QSerialPort &port, sensorwire::Frame *frame, int timeoutMs = 5000)
{
    sensorwire::FrameScanner scanner;
    scanner.feed(port.readAll()); // what the event loop has already taken in
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (port.waitForReadyRead(50))
            scanner.feed(port.readAll());
        if (scanner.next(frame))
            return true;
    }
    return false;
}

QByteArray readAtLeast(QSerialPort &port, int count, int timeoutMs = 5000)
{
    QByteArray got = port.readAll();
    QElapsedTimer timer;
    timer.start();
    while (got.size() < count && timer.elapsed() < timeoutMs) {
        if (port.waitForReadyRead(50))
            got += port.readAll();
    }
    return got;
}

} // namespace

class TestSensorEmuLine : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        m_port.close();
        m_emulator.reset();
    }

    void hostRateComesFromThePty_data()
    {
        QTest::addColumn<quint32>("rate");
        QTest::addColumn<bool>("paced");
        QTest::newRow("115200") << 115200u << false;
        QTest::newRow("1250000") << 1250000u << false;
        QTest::newRow("115200 paced") << 115200u << true;
        QTest::newRow("1250000 paced") << 1250000u << true;
    }
    void hostRateComesFromThePty()
    {
        QFETCH(quint32, rate);
        QFETCH(bool, paced);
        startEmulator(rate, paced);
        QVERIFY(openHost(rate));
        const QByteArray request = sensorwire::encode({0, 0x06D4, {}});
        m_port.write(request);
        sensorwire::Frame reply;
        QVERIFY(readFrame(m_port, &reply));
        QCOMPARE(reply.command, quint16(0x06D4));
        QCOMPARE(reply.payload.size(), int(sizeof(ORQ7318_PointCloud_kt)));

        const QList<ReceivedChunk> log = m_emulator->receivedLog();
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.first().hostRate, rate);
        QVERIFY(log.first().understood);
        QCOMPARE(m_emulator->receivedBytes(), request);
        for (int i = 1; i < log.size(); ++i)
            QVERIFY(log.at(i).time_ns >= log.at(i - 1).time_ns);
    }

    void unknownAndMalformedInput()
    {
        startEmulator(115200, false);
        QVERIFY(openHost(115200));
        QByteArray noise;
        for (int i = 0; i < 3000; ++i)
            noise.append(char(i % 7 == 0 ? 0x68 : (i * 37) & 0xFF));
        m_port.write(noise);
        m_port.write(sensorwire::encode({0, 0x7777, QByteArray("abc")}));
        sensorwire::Frame reply;
        QVERIFY(readFrame(m_port, &reply));
        QCOMPARE(reply.command, quint16(0x00FD));
        QCOMPARE(reply.payload, QByteArray("\x01\x00\x00\x00", 4));

        // A writer with a payload of the wrong size is refused, and nothing changes.
        const ORQ7318_PointCloudFilterParm_kt before = m_emulator->scene().filter();
        m_port.write(sensorwire::encode({0, 0x13D5, QByteArray(11, '\0')}));
        QVERIFY(readFrame(m_port, &reply));
        QCOMPARE(reply.payload, QByteArray("\x02\x00\x00\x00", 4));
        QCOMPARE(m_emulator->scene().filter().ui16_rangeMax_mm, before.ui16_rangeMax_mm);

        m_port.write(sensorwire::encode({0, 0x01D2, {}}));
        QVERIFY(readFrame(m_port, &reply));
        QCOMPARE(reply.payload.size(), int(sizeof(ORQ7318_Identification_kt)));
    }

    void wrongHostRate_data()
    {
        QTest::addColumn<bool>("garbage");
        QTest::newRow("silent") << false;
        QTest::newRow("noise") << true;
    }
    void wrongHostRate()
    {
        QFETCH(bool, garbage);
        startEmulator(1250000, false, garbage);
        QVERIFY(openHost(115200));
        m_port.write(sensorwire::encode({0, 0x01D2, {}}));
        QTRY_VERIFY_WITH_TIMEOUT(!m_emulator->receivedLog().isEmpty(), 5000);
        QCOMPARE(m_emulator->receivedLog().first().hostRate, 115200u);
        QVERIFY(!m_emulator->receivedLog().first().understood);
        QCOMPARE(m_emulator->stats().totalRequests(), 0);
        if (garbage) {
            const QByteArray got = readAtLeast(m_port, 1);
            QVERIFY(!got.isEmpty());
            QVERIFY(!got.contains(char(0x68)));
        }
    }

    void bootloaderSwitch_data()
    {
        QTest::addColumn<bool>("withFactory");
        QTest::newRow("with a bootloader") << true;
        QTest::newRow("without one") << false;
    }
    void bootloaderSwitch()
    {
        QFETCH(bool, withFactory);
        m_emulator = std::make_unique<SensorEmulator>();
        if (withFactory)
            m_emulator->setBootloaderFactory(echoFactory());
        QVERIFY(m_emulator->start(options(115200, false)));
        QVERIFY(openHost(115200));
        m_port.write(sensorwire::encode({0, 0x02D3, {}}));
        const QByteArray ack = sensorwire::encode({0, 0x02D3, {}});
        if (!withFactory) {
            QCOMPARE(readAtLeast(m_port, ack.size()), ack);
            QCOMPARE(m_emulator->mode(), EmulatorModeKind::Application);
            return;
        }
        // The acknowledge first, then the bootloader's greeting.
        QCOMPARE(readAtLeast(m_port, ack.size() + 5), ack + "HELLO");
        QCOMPARE(m_emulator->mode(), EmulatorModeKind::Bootloader);
        m_port.write("app");
        QTRY_COMPARE_WITH_TIMEOUT(m_emulator->mode(), EmulatorModeKind::Application, 5000);
        m_port.write(sensorwire::encode({0, 0x15D4, {}}));
        sensorwire::Frame rate;
        QVERIFY(readFrame(m_port, &rate));
        QCOMPARE(rate.payload, QByteArray("\x00\xC2\x01\x00", 4));
    }

    void startsInBootloader()
    {
        m_emulator = std::make_unique<SensorEmulator>();
        m_emulator->setBootloaderFactory(echoFactory());
        SensorEmulator::Options o = options(115200, false);
        o.startInBootloader = true;
        QVERIFY(m_emulator->start(o));
        QCOMPARE(m_emulator->mode(), EmulatorModeKind::Bootloader);
        QVERIFY(openHost(115200));
        m_port.write("ping");
        QVERIFY(readAtLeast(m_port, 9).endsWith("ping"));
    }

    void demoProgram()
    {
        const QString program = QStringLiteral(ORQ_EMULATOR_BIN_DIR "/orq-sensor-emu");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        QProcess emu;
        emu.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        emu.start(program, {"--dir", m_dir.path(), "--port", "9", "--rate", "115200", "--product", "7334",
                            "--targets", "7", "--pace"});
        QVERIFY(emu.waitForStarted());
        const QString link = m_dir.filePath(QStringLiteral("COM9"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(link).isSymLink(), 10000);

        const QByteArray oldPortDir = qgetenv("ORQ_COMPORT_DIR");
        const bool hadPortDir = qEnvironmentVariableIsSet("ORQ_COMPORT_DIR");
        qputenv("ORQ_COMPORT_DIR", m_dir.path().toLocal8Bit());
        const ORQ7318_Result_kt opened = ORQ7318_Init(9, 115200);
        if (hadPortDir)
            qputenv("ORQ_COMPORT_DIR", oldPortDir);
        else
            qunsetenv("ORQ_COMPORT_DIR");
        QCOMPARE(opened, ORQ7318_OK);
        ORQ7318_Identification_kt id;
        QCOMPARE(ORQ7318_get_identification(&id), ORQ7318_OK);
        QCOMPARE(id.ui32_productCode, 7334u);
        ORQ7318_PointCloud_kt cloud;
        QCOMPARE(ORQ7318_get_PointCloud(&cloud), ORQ7318_OK);
        QCOMPARE(int(cloud.ui16_nrOfPoints), 7);
        ORQ7318_deInit();

        emu.terminate(); // SIGTERM
        QVERIFY(emu.waitForFinished(10000));
        QCOMPARE(emu.exitStatus(), QProcess::NormalExit);
        QCOMPARE(emu.exitCode(), 0);
        QVERIFY(!QFileInfo(link).isSymLink());
    }

private:
    SensorEmulator::Options options(quint32 rate, bool paced, bool garbage = false) const
    {
        SensorEmulator::Options o;
        o.portDir = m_dir.path();
        o.port = 4;
        o.baudRate = rate;
        o.paced = paced;
        o.garbageOnRateMismatch = garbage;
        return o;
    }
    void startEmulator(quint32 rate, bool paced, bool garbage = false)
    {
        m_emulator = std::make_unique<SensorEmulator>();
        QVERIFY(m_emulator->start(options(rate, paced, garbage)));
    }
    bool openHost(qint32 rate)
    {
        m_port.setPortName(m_emulator->linkPath());
        return m_port.open(QIODevice::ReadWrite) && m_port.setBaudRate(rate);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SensorEmulator> m_emulator;
    QSerialPort m_port;
};

ORQ_REGISTER_TEST(TestSensorEmuLine)
#include "test_sensoremu_line.moc"
