/*
 * Runs a serialread against an emulated sensor and checks three things: the signals it emits, the
 * requests that reach the sensor and the files a recording leaves behind. For each data row, init
 * builds a scratch directory, an emulator and a signal collector, and a test then starts the
 * emulator and queues the connection request. The reader works in a thread of its own, so tests
 * change its state through queued slot calls or setRecorder and learn the outcome by waiting on
 * the collected signals. One elapsed-time signal arrives per polling cycle, failed or not, which
 * makes it the clock that waitCycles counts by. Teardown takes the reader first, then the
 * collector and the emulator it depends on.
 */
#include "dialogseam.h"
#include "metatypes.h"
#include "pollcycle.h"
#include "qrecorddata.h"
#include "sensoremulator.h"
#include "sensorversions.h"
#include "serialport.h"
#include "serialread.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

// These select which request gets an injected fault and which request counter is read. Data rows
// cast them to int because a QtTest column accepts only exactly the type it was declared with.
enum : quint16 {
    CMD_IDENTIFICATION = 0x01D2,
    CMD_STORE_SETTINGS = 0x00D5,
    CMD_RANGE_PROFILE = 0x02D4,
    CMD_POINT_CLOUD = 0x06D4,
    CMD_SET_BAUDRATE = 0x15D5,
    CMD_SET_FILTER = 0x13D5,
    CMD_GET_FILTER = 0x13D4,
    CMD_GET_RANGE_OFFSET = 0x0BD6
};

const int kWait = 10000; // generous: only a hung reader runs into it

// Holds the arguments of one signalReportConnection. onReport fills it by position, so the order
// of the fields must stay that of its braces.
struct Report {
    ORQ7318_Identification_kt identification;
    ORQ7318_Result_kt code;
    QString port;
    ORQ7318_ModulationScheme_kt scheme;
    float32_kt rangeOffset;
    ORQ7318_PointCloudFilterParm_kt filter;
    interface_t interf;
    ORQ7318_Baudrate_kt baudRate;
};

// Looks at raw bytes, padding included, so a record passes only if it was zeroed as a whole. The
// pointer may also lead into an array, as when shortReplyLeavesZeros tests just the points from
// index 10 on.
bool isZero(const void *record, size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(record);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

// Returns the data rows without the header. A file that cannot be opened and one with nothing but
// a header both give an empty list. For example, "h\na\nb\n" splits into h, a, b and an empty
// piece, and a and b are returned.
QList<QByteArray> csvRows(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> rows = f.readAll().split('\n');
    // Splitting gives at least one piece even for an empty file, so there is an element to remove
    // here.
    rows.removeFirst();  // header
    // The newline that ends the last row leaves an empty piece behind it, which would otherwise
    // count as a row.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

// Lives in the test's thread, so every signal of the reader arrives queued.
class ReaderSignals : public QObject
{
    Q_OBJECT
public:
    QList<Report> reports;
    QList<ORQ7318_PointCloud_kt> frames;
    // Gets an entry for each cycle, also when nothing could be read or no port is open. Tests that
    // clear it must do so before calling waitCycles, not during the wait.
    QList<quint32> elapsed;
    QStringList statuses;
    QList<ORQ7318_Result_kt> settings;
    QList<ORQ7318_ThldDetParam_kt> thresholds;

    // Passing this as the context object makes the lambdas run in the test's thread, so the lists
    // need no lock. They grow only while the test runs its event loop, and stay unchanged between
    // two waits.
    void watch(serialread *reader)
    {
        connect(reader, &serialread::signalReportConnection, this, &ReaderSignals::onReport);
        connect(reader, &serialread::signalPlotPointCloud, this,
                [this](ORQ7318_PointCloud_kt cloud, ORQ7318_RangeProfile_kt) { frames << cloud; });
        connect(reader, &serialread::signalWriteElapsedTimePointCloud, this,
                [this](uint32_t ms) { elapsed << ms; });
        connect(reader, &serialread::signalWriteStatusbar, this, [this](QString s) { statuses << s; });
        connect(reader, &serialread::signalReportSendSettings, this,
                [this](ORQ7318_Result_kt r) { settings << r; });
        connect(reader, &serialread::signalGetThldParam, this,
                [this](ORQ7318_ThldDetParam_kt p) { thresholds << p; });
    }

private slots:
    void onReport(ORQ7318_Identification_kt identification, ORQ7318_Result_kt errorcode, QString Portname,
                  ORQ7318_ModulationScheme_kt ModulationScheme, float32_kt RangeOffset,
                  ORQ7318_PointCloudFilterParm_kt FilterParams, interface_t interf,
                  ORQ7318_Baudrate_kt Baudrate)
    {
        reports << Report{identification, errorcode, Portname, ModulationScheme, RangeOffset, FilterParams,
                          interf, Baudrate};
    }
};

// QtTest calls init and cleanup around each data row, not just around each function, so no row
// sees the emulator, faults or counters of another.
class TestSerialRead : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void portNames_data();
    void portNames();
    void initFailures_data();
    void initFailures();
    void versionCleanUp_data();
    void versionCleanUp();
    void cycleDelay_data();
    void cycleDelay();
    void elapsedTime_data();
    void elapsedTime();
    void cycleOutcomes_data();
    void cycleOutcomes();
    void shortReplyLeavesZeros();
    void closeKeepsPolling();
    void baudRate_data();
    void baudRate();
    void applicationSettings_data();
    void applicationSettings();
    void thresholdRoundTrip();
    void recordsEveryFrame();
    void refusingRecorder();
    void deleteDuringCycle();
    void foreignPortUntouched();

private:
    bool startEmulator(int port = 7, quint32 baud = 1250000);
    void connectReader(const QString &name = QStringLiteral("COM7"), ORQ7318_Baudrate_kt baud = 1250000);
    bool waitCycles(int count);

    // The flag is needed because qgetenv returns an empty array both for a variable that is unset
    // and for one that is set but empty. The name is kept as a bare pointer, which works because
    // init passes string literals.
    struct SavedEnv {
        const char *name;
        bool set;
        QByteArray value;
    };
    QList<SavedEnv> m_env;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SensorEmulator> m_emu;
    std::unique_ptr<serialread> m_reader;
    std::unique_ptr<ReaderSignals> m_signals;
};

void TestSerialRead::initTestCase()
{
    // Queued signals and Q_ARG calls copy their arguments through the meta-type system, so the
    // sensor types must be registered before the first reader exists.
    registerQuorvistaMetaTypes();
}

void TestSerialRead::init()
{
    // Other test classes of this executable find the environment as it was.
    m_env.clear();
    // The values must be saved before the qputenv calls below replace them.
    for (const char *name : {"ORQ_COMPORT_DIR", "TMPDIR"})
        m_env << SavedEnv{name, qEnvironmentVariableIsSet(name), qgetenv(name)};
    // Created while TMPDIR still has its outside value, so this directory does not depend on the
    // one it is about to provide.
    m_dir.reset(new QTemporaryDir);
    QDir(m_dir->path()).mkpath("ports");
    QDir(m_dir->path()).mkpath("tmp");
    // Has to be the same directory that startEmulator hands to the emulator, or the reader would
    // look for its port elsewhere.
    qputenv("ORQ_COMPORT_DIR", QFile::encodeName(m_dir->filePath("ports")));
    qputenv("TMPDIR", QFile::encodeName(m_dir->filePath("tmp")));
    // Drops a directory remembered from an earlier run, so that recordsEveryFrame sees only the
    // one chosen in its own first dialog.
    QSettings("Korvanex", "Trelvanomedia").remove("recording_data_dir");
    m_emu.reset(new SensorEmulator);
    m_signals.reset(new ReaderSignals);
}

// The reader goes first because it polls the emulator and emits to the collector. Once it is
// destroyed, nobody may own the serial port any more, and a test that claimed the port itself must
// have released it by now.
void TestSerialRead::cleanup()
{
    m_reader.reset();
    m_signals.reset();
    m_emu.reset();
    // The cast is there because QCOMPARE wants both sides to have the same type.
    QCOMPARE(serialPortOwner(), static_cast<const void *>(nullptr));
    for (const SavedEnv &e : m_env) {
        if (e.set)
            qputenv(e.name, e.value);
        else
            qunsetenv(e.name);
    }
    m_dir.reset();
}

bool TestSerialRead::startEmulator(int port, quint32 baud)
{
    SensorEmulator::Options options;
    options.portDir = m_dir->filePath("ports");
    options.port = port;
    options.baudRate = baud;
    return m_emu->start(options);
}

void TestSerialRead::connectReader(const QString &name, ORQ7318_Baudrate_kt baud)
{
    m_reader.reset(new serialread);
    // The signals are connected before the request is queued, so the single connection report
    // cannot be missed.
    m_signals->watch(m_reader.get());
    // As the owner does it: the request follows the construction at once.
    QMetaObject::invokeMethod(m_reader.get(), "slotInitSerial", Qt::QueuedConnection, Q_ARG(QString, name),
                              Q_ARG(ORQ7318_Baudrate_kt, baud));
}

// Waits for count further cycles while running the event loop that delivers the queued signals. A
// cycle already under way counts as the first, so tests wait for two when they need one that began
// after a change.
bool TestSerialRead::waitCycles(int count)
{
    const int target = m_signals->elapsed.size() + count;
    return QTest::qWaitFor([&] { return m_signals->elapsed.size() >= target; }, kWait);
}

// Code 256 marks a name that is refused. The reported name is what follows a leading upper-case
// "COM", or the whole name if that prefix is absent: "COM7a" gives "7a", while "com7" stays as it
// is.
void TestSerialRead::portNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("emulatorPort");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reported");
    QTest::newRow("COM7") << "COM7" << 7 << 0 << "7";
    QTest::newRow("COM12") << "COM12" << 12 << 0 << "12";
    QTest::newRow("COM255") << "COM255" << 255 << 0 << "255";
    // The emulator listens on port 44 because 300 - 256 = 44. A port number cut to 8 bits would
    // connect there and show up in the request count.
    QTest::newRow("300 would wrap to 44") << "COM300" << 44 << 256 << "300";
    QTest::newRow("256 would wrap to 0") << "COM256" << 1 << 256 << "256";
    QTest::newRow("COM0") << "COM0" << 1 << 256 << "0";
    QTest::newRow("no digits") << "COM" << 1 << 256 << "";
    QTest::newRow("no COM") << "7" << 7 << 256 << "7";
    QTest::newRow("lower case") << "com7" << 7 << 256 << "com7";
    QTest::newRow("trailing text") << "COM7a" << 7 << 256 << "7a";
    QTest::newRow("sign") << "COM+7" << 7 << 256 << "+7";
}

void TestSerialRead::portNames()
{
    QFETCH(QString, name);
    QFETCH(int, emulatorPort);
    QFETCH(int, code);
    QFETCH(QString, reported);
    QVERIFY2(startEmulator(emulatorPort), qPrintable(m_emu->errorString()));
    connectReader(name);
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->reports.size(), 1, kWait);
    const Report r = m_signals->reports.first();
    QCOMPARE(r.code, code);
    QCOMPARE(r.port, reported);
    QCOMPARE(r.interf, INTERFACE_SERIAL);
    QCOMPARE(r.baudRate, ORQ7318_Baudrate_kt(1250000));
    QCOMPARE(r.scheme, ORQ7318_ModulationScheme_kt(0));
    if (code != 0) {
        // Cycles go on without an open port, which gives a wrongly opened one time to send
        // something.
        QVERIFY(waitCycles(2));
        // Nothing was opened: the emulator never saw a byte.
        QCOMPARE(m_emu->stats().totalRequests(), 0);
        QCOMPARE(m_signals->frames.size(), 0);
    }
    QCOMPARE(m_signals->reports.size(), 1);
}

// The three flags follow the order in which the reader asks: range offset, filter, identification.
// The first failure ends the sequence, so a failing filter leaves the offset read and the other
// two zero.
void TestSerialRead::initFailures_data()
{
    QTest::addColumn<int>("failingCommand");  // 0: none; -1: no such port
    QTest::addColumn<bool>("offsetRead");
    QTest::addColumn<bool>("filterRead");
    QTest::addColumn<bool>("identificationRead");
    QTest::newRow("port does not open") << -1 << false << false << false;
    QTest::newRow("range offset") << int(CMD_GET_RANGE_OFFSET) << false << false << false;
    QTest::newRow("filter") << int(CMD_GET_FILTER) << true << false << false;
    QTest::newRow("identification") << int(CMD_IDENTIFICATION) << true << true << false;
    QTest::newRow("all read") << 0 << true << true << true;
}

void TestSerialRead::initFailures()
{
    QFETCH(int, failingCommand);
    QFETCH(bool, offsetRead);
    QFETCH(bool, filterRead);
    QFETCH(bool, identificationRead);
    QVERIFY(startEmulator());
    // Offset and filter limit get values of their own, so the report can be told apart from zeros
    // and from the defaults. 1.25 has an exact float representation.
    m_emu->scene().setRangeOffset(1.25f);
    ORQ7318_PointCloudFilterParm_kt filter = SensorScene::defaultFilter();
    filter.ui16_rangeMax_mm = 12345;
    m_emu->scene().setFilter(filter);
    const ORQ7318_Identification_kt identification = m_emu->scene().identification();
    const int sensorCode = 0x4242;
    if (failingCommand > 0)
        m_emu->injectFault(failingCommand, SensorFault::ErrorReply, FaultRepeat::Always, sensorCode);

    // The emulator offers port 7 only, so COM8 stands for a port that does not open.
    connectReader(failingCommand < 0 ? QStringLiteral("COM8") : QStringLiteral("COM7"));
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->reports.size(), 1, kWait);
    const Report r = m_signals->reports.first();
    // A port that does not open must give some error, whichever it is. An error from the sensor
    // must arrive with its own code unchanged.
    if (failingCommand < 0)
        QVERIFY(r.code != 0);
    else
        QCOMPARE(r.code, failingCommand > 0 ? sensorCode : 0);
    QCOMPARE(r.port, QString("%1").arg(failingCommand < 0 ? 8 : 7));
    QCOMPARE(r.rangeOffset, offsetRead ? 1.25f : 0.0f);
    if (filterRead)
        QCOMPARE(std::memcmp(&r.filter, &filter, sizeof filter), 0);
    else
        QVERIFY(isZero(&r.filter, sizeof r.filter));
    // Only the serial number is compared, since the reader may rewrite the version triples, as
    // versionCleanUp shows.
    if (identificationRead)
        QCOMPARE(r.identification.ui32_serialNumber, identification.ui32_serialNumber);
    else
        QVERIFY(isZero(&r.identification, sizeof r.identification));

    // The reader goes on polling whatever the outcome, and reports only once.
    QVERIFY(waitCycles(2));
    QCOMPARE(m_signals->reports.size(), 1);
    // A failed read during connection leaves the port open and frames still arrive. Only the port
    // that never opened yields none.
    QCOMPARE(!m_signals->frames.isEmpty(), failingCommand >= 0);
}

// A version whose major number is above 1000 is reported as major 0, minor 0 with 3 minor digits.
// So 1001.5 becomes 0.000, while a major of exactly 1000 passes unchanged.
void TestSerialRead::versionCleanUp_data()
{
    QTest::addColumn<int>("firmwareMajor");
    QTest::addColumn<int>("bootloaderMajor");
    QTest::addColumn<int>("spareMajor");
    QTest::newRow("1001 cleaned, 1000 kept") << 1001 << 1000 << 7;
    QTest::newRow("each triple on its own") << 3 << 65535 << 1001;
    QTest::newRow("none") << 0 << 1 << 1000;
}

void TestSerialRead::versionCleanUp()
{
    QFETCH(int, firmwareMajor);
    QFETCH(int, bootloaderMajor);
    QFETCH(int, spareMajor);
    ORQ7318_Identification_kt id = SensorScene::defaultIdentification();
    id.firmwareVersion = {uint16_kt(firmwareMajor), 5, 2};
    id.bootloaderVersion = {uint16_kt(bootloaderMajor), 6, 2};
    id.spareVersion = {uint16_kt(spareMajor), 7, 2};
    QVERIFY(startEmulator());
    m_emu->scene().setIdentification(id);
    connectReader();
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->reports.size(), 1, kWait);
    const Report r = m_signals->reports.first();
    QCOMPARE(r.code, 0);
    // The three arrays run in parallel, each in the order firmware, bootloader, spare, so that one
    // index picks the expected rule and both copies of a triple.
    const int majors[] = {firmwareMajor, bootloaderMajor, spareMajor};
    const ORQ7318_Version_kt got[] = {r.identification.firmwareVersion, r.identification.bootloaderVersion,
                                      r.identification.spareVersion};
    const ORQ7318_Version_kt sent[] = {id.firmwareVersion, id.bootloaderVersion, id.spareVersion};
    for (int i = 0; i < 3; ++i) {
        if (majors[i] > 1000) {
            QCOMPARE(int(got[i].ui16_major), 0);
            QCOMPARE(int(got[i].ui16_minor), 0);
            QCOMPARE(int(got[i].ui16_minorDigits), 3);
        } else {
            QCOMPARE(std::memcmp(&got[i], &sent[i], sizeof sent[i]), 0);
        }
    }
}

// The delay is the cycle length less the time used, held between 1 and the full cycle. 50 - 20
// gives 30, and 50 - 50 gives 0, which is raised to 1. A clock set back by 3 would give 53 and is
// cut to 50.
void TestSerialRead::cycleDelay_data()
{
    QTest::addColumn<qint64>("used");
    QTest::addColumn<int>("delay");
    QTest::newRow("idle") << qint64(0) << 50;
    QTest::newRow("20 ms of work") << qint64(20) << 30;
    QTest::newRow("49") << qint64(49) << 1;
    QTest::newRow("a whole cycle") << qint64(50) << 1;
    QTest::newRow("longer") << qint64(400) << 1;
    QTest::newRow("clock went back") << qint64(-3) << 50;
}

void TestSerialRead::cycleDelay()
{
    QFETCH(qint64, used);
    QFETCH(int, delay);
    QCOMPARE(pollcycle::nextDelay(50, used), delay);
}

void TestSerialRead::elapsedTime_data()
{
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<quint32>>("reported");
    QTest::newRow("first has no predecessor") << QList<qint64>{1735689600123} << QList<quint32>{0};
    QTest::newRow("50 apart") << QList<qint64>{1000, 1050, 1101} << QList<quint32>{0, 50, 51};
    // The difference is taken in 32-bit arithmetic: 0x100000010 - 0xFFFFFFF0 = 0x20, although the
    // low half of the second time is the smaller one.
    QTest::newRow("wraps modulo 2^32")
        << QList<qint64>{0xFFFFFFF0ll, 0x100000010ll} << QList<quint32>{0, 0x20};
    QTest::newRow("low 32 bits only")
        << QList<qint64>{0x7FFFFFFF00ll, 0x8000000000ll} << QList<quint32>{0, 0x100};
}

void TestSerialRead::elapsedTime()
{
    QFETCH(QList<qint64>, times);
    QFETCH(QList<quint32>, reported);
    // One clock serves the whole row, since each tick is measured against the one before. The
    // first tick of a new clock returns 0.
    ElapsedClock clock;
    for (int i = 0; i < times.size(); ++i)
        QCOMPARE(clock.tick(times[i]), reported[i]);
}

// A cycle reads the point cloud first and the range profile second, and shows or records a frame
// only when both succeeded.
void TestSerialRead::cycleOutcomes_data()
{
    QTest::addColumn<int>("failingCommand");
    QTest::newRow("point cloud fails") << int(CMD_POINT_CLOUD);
    QTest::newRow("range profile fails") << int(CMD_RANGE_PROFILE);
    QTest::newRow("both read") << 0;
}

void TestSerialRead::cycleOutcomes()
{
    QFETCH(int, failingCommand);
    QVERIFY(startEmulator());
    connectReader();
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->reports.size(), 1, kWait);
    QCOMPARE(m_signals->reports.first().code, 0);
    if (failingCommand)
        m_emu->injectFault(failingCommand, SensorFault::ErrorReply, FaultRepeat::Always, 0x4242);
    QVERIFY(waitCycles(2)); // past a cycle that may have begun before the fault
    // Recording runs, so that a failed cycle would show as a row.
    recHeader_t header {};
    header.productCode = 7318;
    header.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
    // Declared ahead of the recorder, so it outlives it: destroying a recorder can also ask for a
    // file.
    DialogScript script;
    auto recorder = std::make_unique<qRecordData>(header, nullptr);
    m_reader->setRecorder(recorder.get());
    m_emu->stats().reset();
    m_signals->frames.clear();
    m_signals->elapsed.clear();
    QVERIFY(waitCycles(4));
    // Both answers must be in place before the recorder is detached, because that call opens the
    // save dialogs, point cloud first and range profile second.
    script.answerFile(m_dir->filePath("pc.csv"));
    script.answerFile(m_dir->filePath("rp.csv"));
    m_reader->setRecorder(nullptr);
    recorder.reset();
    const int rows = csvRows(m_dir->filePath("pc.csv")).size();
    QCOMPARE(csvRows(m_dir->filePath("rp.csv")).size(), rows);

    QVERIFY(m_emu->stats().requests(CMD_POINT_CLOUD) >= 4);
    switch (failingCommand) {
    // Without a point cloud the range profile is not requested at all, and the elapsed time is
    // reported as 0.
    case CMD_POINT_CLOUD:
        QCOMPARE(m_emu->stats().requests(CMD_RANGE_PROFILE), 0);
        QCOMPARE(m_signals->frames.size(), 0);
        QCOMPARE(rows, 0);
        for (quint32 e : m_signals->elapsed)
            QCOMPARE(e, 0u);
        break;
    case CMD_RANGE_PROFILE:
        QCOMPARE(m_signals->frames.size(), 0);
        QCOMPARE(rows, 0);
        // Still the time since the previous good point cloud: a cycle apart.
        for (quint32 e : m_signals->elapsed.mid(1))
            QVERIFY2(e >= 25 && e < 5000, QByteArray::number(e));
        break;
    default:
        QVERIFY(m_signals->frames.size() >= 4);
        QVERIFY(rows >= 4);
        // The first value is left out because its predecessor lies before the list was cleared.
        // The bounds are wide for the sake of slow machines, yet still exclude the 0 of a failed
        // point cloud.
        for (quint32 e : m_signals->elapsed.mid(1))
            QVERIFY2(e >= 25 && e < 5000, QByteArray::number(e));
        break;
    }
}

void TestSerialRead::shortReplyLeavesZeros()
{
    QVERIFY(startEmulator());
    // With 100 targets the points from index 10 to 99 hold data, which the next check confirms.
    // Without that, zeros after the short reply would prove nothing.
    m_emu->scene().setTargetCount(100);
    connectReader();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= 1, kWait);
    QVERIFY(!isZero(&m_signals->frames.last().points[10], 90 * sizeof(ORQ7318_Point_kt)));
    // The ten-point form after full frames: nothing of the previous frame shows through.
    m_emu->injectFault(CMD_POINT_CLOUD, SensorFault::ShortForm, FaultRepeat::Always);
    // Lets full frames read before the fault arrive first, so that those from index "from" on are
    // short ones.
    QVERIFY(waitCycles(2));
    const int from = m_signals->frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= from + 2, kWait);
    for (int i = from; i < m_signals->frames.size(); ++i) {
        // The first ten points must still carry data, or a frame that is blank altogether would
        // pass.
        QVERIFY(!isZero(&m_signals->frames[i].points[0], 10 * sizeof(ORQ7318_Point_kt)));
        QVERIFY(isZero(&m_signals->frames[i].points[10], 90 * sizeof(ORQ7318_Point_kt)));
    }
}

// Closing the port does not stop the cycles. They go on reporting an elapsed time of 0, while no
// further frame arrives.
void TestSerialRead::closeKeepsPolling()
{
    QVERIFY(startEmulator());
    connectReader();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= 2, kWait);
    QMetaObject::invokeMethod(m_reader.get(), "slotCloseSerial", Qt::QueuedConnection);
    // A cycle may have finished before the close was handled, so its frame is let in before the
    // count is taken.
    QVERIFY(waitCycles(1));
    const int frames = m_signals->frames.size();
    m_signals->elapsed.clear();
    QVERIFY(waitCycles(3));
    QCOMPARE(m_signals->frames.size(), frames);
    for (quint32 e : m_signals->elapsed)
        QCOMPARE(e, 0u);
}

void TestSerialRead::baudRate_data()
{
    QTest::addColumn<quint32>("newRate");
    // 1250000 is the rate the connection already uses, so the reader must leave the command out.
    QTest::newRow("equal: no command") << quint32(1250000);
    QTest::newRow("changed: both ends follow") << quint32(115200);
}

void TestSerialRead::baudRate()
{
    QFETCH(quint32, newRate);
    QVERIFY(startEmulator());
    connectReader();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= 1, kWait);
    ORQ7318_PointCloudFilterParm_kt filter = SensorScene::defaultFilter();
    filter.ui16_rangeMax_mm = 20000;
    QMetaObject::invokeMethod(m_reader.get(), "slotSendSettingsToSensor", Qt::QueuedConnection,
                              Q_ARG(ORQ7318_ModulationScheme_kt, 3),
                              Q_ARG(ORQ7318_PointCloudFilterParm_kt, filter),
                              Q_ARG(ORQ7318_Baudrate_kt, newRate));
    // The result signal ends the whole sequence of writes, so the emulator's state may be examined
    // only after it.
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->settings.size(), 1, kWait);
    QCOMPARE(m_signals->settings.first(), 0);
    QCOMPARE(m_emu->stats().requests(CMD_SET_BAUDRATE), newRate == 1250000 ? 0 : 1);
    QCOMPARE(m_emu->baudRate(), newRate);
    QCOMPARE(m_emu->scene().filter().ui16_rangeMax_mm, uint16_kt(20000));
    QCOMPARE(m_emu->scene().storedBaudRate(), newRate);
    // Frames go on at the new rate.
    const int frames = m_signals->frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= frames + 3, kWait);
}

// A failed store is tried once more and the second result is the one reported. With 0x51 injected
// once, two requests end in 0. With 0x52 injected for good, two requests end in 0x52. A failed
// filter write ends the sequence before any store.
void TestSerialRead::applicationSettings_data()
{
    QTest::addColumn<int>("filterFault");
    QTest::addColumn<int>("storeFault");
    QTest::addColumn<bool>("storeAlways");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("storeRequests");
    QTest::newRow("fine") << 0 << 0 << false << 0 << 1;
    QTest::newRow("store fails once") << 0 << 0x51 << false << 0 << 2;
    QTest::newRow("store fails twice") << 0 << 0x52 << true << 0x52 << 2;
    QTest::newRow("filter fails") << 0x61 << 0 << false << 0x61 << 0;
}

void TestSerialRead::applicationSettings()
{
    QFETCH(int, filterFault);
    QFETCH(int, storeFault);
    QFETCH(bool, storeAlways);
    QFETCH(int, reported);
    QFETCH(int, storeRequests);
    QVERIFY(startEmulator());
    connectReader();
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->reports.size(), 1, kWait);
    if (filterFault)
        m_emu->injectFault(CMD_SET_FILTER, SensorFault::ErrorReply, FaultRepeat::Once, filterFault);
    if (storeFault)
        m_emu->injectFault(CMD_STORE_SETTINGS, SensorFault::ErrorReply,
                           storeAlways ? FaultRepeat::Always : FaultRepeat::Once, storeFault);
    QMetaObject::invokeMethod(m_reader.get(), "slotSendSettingsToSensor", Qt::QueuedConnection,
                              Q_ARG(ORQ7318_ModulationScheme_kt, 0),
                              Q_ARG(ORQ7318_PointCloudFilterParm_kt, SensorScene::defaultFilter()),
                              Q_ARG(ORQ7318_Baudrate_kt, 115200));
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->settings.size(), 1, kWait);
    QCOMPARE(m_signals->settings.first(), reported);
    QCOMPARE(m_emu->stats().requests(CMD_STORE_SETTINGS), storeRequests);
    // A failed filter write sends nothing more, not even the new rate.
    QCOMPARE(m_emu->stats().requests(CMD_SET_BAUDRATE), filterFault ? 0 : 1);
    // Leaves time for a second result to arrive, as a single request must be answered exactly
    // once.
    QVERIFY(waitCycles(1));
    QCOMPARE(m_signals->settings.size(), 1);
}

void TestSerialRead::thresholdRoundTrip()
{
    QVERIFY(startEmulator());
    connectReader();
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->reports.size(), 1, kWait);
    ORQ7318_ThldDetParam_kt param;
    // Neighbouring bytes differ (1, 4, 7 and so on), so a shifted or swapped byte shows in the
    // comparison.
    for (int i = 0; i < int(sizeof param.ui8_bytes); ++i)
        param.ui8_bytes[i] = uint8_kt(3 * i + 1);
    QMetaObject::invokeMethod(m_reader.get(), "slotSetThldParameter", Qt::QueuedConnection,
                              Q_ARG(ORQ7318_ThldDetParam_kt, param));
    // Queued calls to one object run in the order they were posted, so the read finds the
    // parameters written just before.
    QMetaObject::invokeMethod(m_reader.get(), "slotGetThldParameter", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->thresholds.size(), 1, kWait);
    QCOMPARE(std::memcmp(&m_signals->thresholds.first(), &param, sizeof param), 0);

    // A failed read emits nothing.
    m_emu->injectFault(0x0FD4, SensorFault::ErrorReply, FaultRepeat::Once, 0x33);
    QMetaObject::invokeMethod(m_reader.get(), "slotGetThldParameter", Qt::QueuedConnection);
    // No signal tells of a failed read, so the test lets cycles pass and then checks that the list
    // has not grown.
    QVERIFY(waitCycles(2));
    QCOMPARE(m_signals->thresholds.size(), 1);
}

void TestSerialRead::recordsEveryFrame()
{
    QVERIFY(startEmulator());
    connectReader();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= 1, kWait);
    recHeader_t header {};
    header.productCode = 7318;
    header.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
    auto recorder = std::make_unique<qRecordData>(header, nullptr);
    m_reader->setRecorder(recorder.get());
    // Frames polled before the hand-over may still be on their way to the
    // display on a busy machine: wait for more than the rows looked for.
    const int before = m_signals->frames.size();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= before + 8, kWait);

    QDir(m_dir->path()).mkpath("saved");
    const QString pcTarget = m_dir->filePath("saved/pc.csv");
    const QString rpTarget = m_dir->filePath("saved/rp.csv");
    const QString dataTarget = m_dir->filePath("saved/data.bin");
    DialogScript script;
    bool pollingGoesOn = false;
    // Runs while the first save dialog is open and turns the event loop itself, so new frames can
    // come in. It then unhooks itself, so the second dialog is answered without a wait.
    script.onAsk([&](const DialogSeam::Request &) {
        // While a save dialog is open the display keeps getting frames.
        const int now = m_signals->frames.size();
        pollingGoesOn = QTest::qWaitFor([&] { return m_signals->frames.size() >= now + 2; }, kWait);
        script.onAsk(nullptr);
    });
    script.answerFile(pcTarget);
    script.answerFile(rpTarget);
    m_reader->setRecorder(nullptr);
    QVERIFY(pollingGoesOn);
    QCOMPARE(script.asked().size(), 2);
    // The second dialog must start in the directory picked in the first one.
    QCOMPARE(script.asked()[1].directory, m_dir->filePath("saved"));
    // The recorder asks for the target of its own data file when it is destroyed, so this answer
    // has to be queued before the reset.
    script.answerFile(dataTarget);
    recorder.reset();

    const QList<QByteArray> pc = csvRows(pcTarget);
    const QList<QByteArray> rp = csvRows(rpTarget);
    QVERIFY(pc.size() >= 4);
    QCOMPARE(rp.size(), pc.size());
    // Each row is a frame that reached the display, in order, none left out.
    const auto cycleId = [](const QByteArray &row) { return row.split(';').value(2).toInt(); };
    const auto indexOf = [&](int id) {
        for (int i = 0; i < m_signals->frames.size(); ++i) {
            if (m_signals->frames[i].ui16_cycleId == id)
                return i;
        }
        return -1;
    };
    // The last recorded frame may still be queued for the display, so its arrival is awaited
    // before any positions are compared.
    QVERIFY(QTest::qWaitFor([&] { return indexOf(cycleId(pc.last())) >= 0; }, kWait));
    const int first = indexOf(cycleId(pc.first()));
    QVERIFY(first >= 0);
    // Rows that run from frame 5 to frame 12 must number 12 - 5 + 1 = 8. A skipped frame would
    // make the span longer than the row count, and the loop below then checks each position.
    QCOMPARE(indexOf(cycleId(pc.last())) - first + 1, pc.size());
    for (int i = 0; i < pc.size(); ++i) {
        QCOMPARE(pc[i].split(';').size(), 610);  // 609 values and what follows the last ';'
        // Likewise 258 values, each closed by a semicolon, plus the empty piece at the end.
        QCOMPARE(rp[i].split(';').size(), 259);
        QCOMPARE(cycleId(pc[i]), int(m_signals->frames[first + i].ui16_cycleId));
    }
    // The recorder got the same frames: time stamp and frame pair each.
    const qint64 frameBytes = qint64(pc.size()) * (8 + ORQ7318_FRAME_PAIR_SIZE);
    const qint64 size = QFileInfo(dataTarget).size();
    // What the file holds beyond the expected frames must be smaller than one record of time stamp
    // and frame pair, so neither a missing nor an additional frame goes unnoticed.
    QVERIFY2(size >= frameBytes && size - frameBytes < 8 + ORQ7318_FRAME_PAIR_SIZE, QByteArray::number(size));
    QVERIFY(m_signals->statuses.isEmpty());
}

void TestSerialRead::refusingRecorder()
{
    QVERIFY(startEmulator());
    connectReader();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= 1, kWait);
    // A temporary directory that is gone: neither the recorder nor the exports can create their files.
    qputenv("TMPDIR", QFile::encodeName(m_dir->filePath("gone")));
    recHeader_t header {};
    header.productCode = 7318;
    header.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
    DialogScript script;
    auto recorder = std::make_unique<qRecordData>(header, nullptr);
    m_reader->setRecorder(recorder.get());
    const int before = m_signals->frames.size();
    // A recorder that refuses its data must not hold up the display: frames keep coming, and the
    // status line gets the error repeatedly.
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= before + 3, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->statuses.size() >= 3, kWait);
    for (const QString &s : m_signals->statuses)
        QCOMPARE(s, QString("Recording Error..."));
    // Starts the list of requests afresh, so the two counted below come from detaching the
    // recorder.
    script.clear();
    m_reader->setRecorder(nullptr);
    // Told why, and no save dialog for exports that never existed.
    const auto asked = script.asked();
    QCOMPARE(asked.size(), 2);
    for (const auto &r : asked)
        QCOMPARE(r.kind, DialogSeam::Kind::Message);
    recorder.reset();
}

void TestSerialRead::deleteDuringCycle()
{
    QVERIFY(startEmulator());
    connectReader();
    QTRY_VERIFY_WITH_TIMEOUT(m_signals->frames.size() >= 1, kWait);
    // Each reply is held back for 300 ms, which keeps a cycle in progress long enough for the
    // reader to be deleted in the middle of it.
    m_emu->injectFault(CMD_POINT_CLOUD, SensorFault::Delay, FaultRepeat::Always, 300);
    const int requests = m_emu->stats().requests(CMD_POINT_CLOUD);
    QVERIFY(QTest::qWaitFor([&] { return m_emu->stats().requests(CMD_POINT_CLOUD) > requests; }, kWait));
    // Returns only after the running cycle has ended and the port has been given up, which the
    // owner check relies on.
    m_reader.reset();
    QCOMPARE(serialPortOwner(), static_cast<const void *>(nullptr));

    // Every cycle that began also ended, and none began afterwards.
    const int seen = m_emu->stats().requests(CMD_POINT_CLOUD);
    // Several cycles would fit into this time, so a reader still polling would raise the count.
    // The wait also delivers signals that were queued before the deletion.
    QTest::qWait(200);
    QCOMPARE(m_emu->stats().requests(CMD_POINT_CLOUD), seen);
    // Neither list nor counter was reset in this test, so both cover the reader's whole life: one
    // elapsed time per point cloud request, one frame per range profile request.
    QCOMPARE(m_emu->stats().requests(CMD_POINT_CLOUD), m_signals->elapsed.size());
    QCOMPARE(m_signals->frames.size(), m_emu->stats().requests(CMD_RANGE_PROFILE));

    // The port was closed in the reader's thread: this thread can open it again.
    m_emu->clearFaults();
    QCOMPARE(ORQ7318_Init(7, 1250000), 0);
    ORQ7318_Identification_kt id;
    QCOMPARE(ORQ7318_get_identification(&id), 0);
    QCOMPARE(ORQ7318_deInit(), 0);
}

void TestSerialRead::foreignPortUntouched()
{
    // Another worker (a firmware download, say) holds the library's port.
    QVERIFY(startEmulator());
    // Only the address matters, as the token that identifies the owner.
    int otherOwner = 0;
    QVERIFY(serialPortClaim(&otherOwner));
    QCOMPARE(ORQ7318_Init(7, 1250000), 0);
    // Whatever opening the port has sent is dropped from the count, so each later request would be
    // the reader's doing.
    m_emu->stats().reset();

    connectReader();
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->reports.size(), 1, kWait);
    QCOMPARE(m_signals->reports.first().code, 256);
    // Each of the three slots must refuse on its own. Only the settings call answers with a code,
    // 257, whereas the connection attempt reported 256.
    QMetaObject::invokeMethod(m_reader.get(), "slotSendSettingsToSensor", Qt::QueuedConnection,
                              Q_ARG(ORQ7318_ModulationScheme_kt, 0),
                              Q_ARG(ORQ7318_PointCloudFilterParm_kt, SensorScene::defaultFilter()),
                              Q_ARG(ORQ7318_Baudrate_kt, 115200));
    QMetaObject::invokeMethod(m_reader.get(), "slotGetThldParameter", Qt::QueuedConnection);
    QMetaObject::invokeMethod(m_reader.get(), "slotCloseSerial", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(m_signals->settings.size(), 1, kWait);
    QVERIFY(waitCycles(3));
    QCOMPARE(m_signals->settings.first(), 257);
    QCOMPARE(m_signals->frames.size(), 0);
    QCOMPARE(m_emu->stats().totalRequests(), 0);
    // Destroying the reader must not close the port either, which the identification request below
    // proves by still getting its answer.
    m_reader.reset();

    // Neither polled nor closed behind the owner's back.
    ORQ7318_Identification_kt id;
    QCOMPARE(ORQ7318_get_identification(&id), 0);
    QCOMPARE(ORQ7318_deInit(), 0);
    // Without the release, the owner check in cleanup would fail.
    serialPortRelease(&otherOwner);
}

// The include below has to stay, because classes with Q_OBJECT that are defined in a .cpp file
// need their generated code compiled into that same file.
ORQ_REGISTER_TEST(TestSerialRead)
#include "test_serialread.moc"
