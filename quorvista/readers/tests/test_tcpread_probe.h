// Collects what a network-bridge reader emits, in the test's thread, and
// starts a reader against a bridge emulator with short time-outs.
#ifndef TEST_TCPREAD_PROBE_H
#define TEST_TCPREAD_PROBE_H

#include "bridgeemulator.h"
#include "metatypes.h"
#include "tcpread.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <cstring>
#include <memory>

// Holds the arguments of one signalReportConnection. onReport fills it by position, so the order
// of the fields must follow the order of the values listed there.
struct ConnectionReport {
    ORQ7318_Identification_kt identification;
    ORQ7318_Result_kt errorcode;
    QString portname;
    ORQ7318_ModulationScheme_kt scheme;
    float32_kt rangeOffset;
    ORQ7318_PointCloudFilterParm_kt filter;
    interface_t interf;
    ORQ7318_Baudrate_kt baudrate;
};

// cloud and profile have no initial value and must be set before use; elapsed stays 0 until
// onElapsed delivers a time.
struct FramePair {
    ORQ7318_PointCloud_kt cloud;
    ORQ7318_RangeProfile_kt profile;
    quint32 elapsed = 0;
};

// Looks at the stored bytes, so padding counts too and a float of -0.0f is not zero. Meant for
// plain records without pointers or Qt members.
template <class Record>
bool allZero(const Record &record)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&record);
    for (size_t i = 0; i < sizeof record; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

// Stricter than comparing values: padding must match, and 0.0f differs from -0.0f.
template <class Record>
bool sameBytes(const Record &a, const Record &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The connections run the slots in the probe's own thread. While a test gives the event loop no
// turn, queued signals wait and the lists don't change under its loops.
class ReaderProbe : public QObject {
    Q_OBJECT
public:
    QVector<ConnectionReport> reports;
    QVector<FramePair> frames;   // the elapsed time of each cycle joins its frame
    QVector<ORQ7318_Result_kt> settings;
    QStringList status;

    // Must come before the reader is asked to connect, or early signals would be missed.
    void attach(tcpread *reader)
    {
        connect(reader, &tcpread::signalReportConnection, this, &ReaderProbe::onReport);
        connect(reader, &tcpread::signalPlotPointCloud, this, &ReaderProbe::onFrame);
        connect(reader, &tcpread::signalWriteElapsedTimePointCloud, this, &ReaderProbe::onElapsed);
        connect(reader, &tcpread::signalReportSendSettings, this, &ReaderProbe::onSettings);
        connect(reader, &tcpread::signalWriteStatusbar, this, &ReaderProbe::onStatus);
    }

public slots:
    void onReport(ORQ7318_Identification_kt identification, ORQ7318_Result_kt errorcode, QString Portname,
                  ORQ7318_ModulationScheme_kt ModulationScheme, float32_kt RangeOffset,
                  ORQ7318_PointCloudFilterParm_kt FilterParams, interface_t interf, ORQ7318_Baudrate_kt Baudrate)
    {
        reports.append({identification, errorcode, Portname, ModulationScheme, RangeOffset, FilterParams, interf,
                        Baudrate});
    }
    void onFrame(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile)
    {
        FramePair pair;
        pair.cloud = pointCloud;
        pair.profile = rangeProfile;
        frames.append(pair);
    }
    void onElapsed(uint32_t ElapsedTime)
    {
        // Relies on the frame being signalled before its time; in the other order the time would
        // land on the frame of the cycle before. A time that comes before the first frame is
        // dropped.
        if (!frames.isEmpty())
            frames.last().elapsed = ElapsedTime;
    }
    void onSettings(ORQ7318_Result_kt errorcode) { settings.append(errorcode); }
    void onStatus(QString Status) { status.append(Status); }
};

// Short enough for fast fault tests, long enough never to be hit by a
// healthy exchange on a busy machine.
inline tcpread::Timeouts shortTimeouts()
{
    tcpread::Timeouts timeouts;
    timeouts.connectMs = 5000;
    timeouts.writeMs = 1000;
    // The delays in the polling tests are chosen around this value: 30 ms has to stay below it and
    // 700 ms above.
    timeouts.replyMs = 400;
    return timeouts;
}

// A reader pointed at `port`, not yet asked to connect.
inline std::unique_ptr<tcpread> makeReader(ReaderProbe &probe, quint16 port,
                                           const tcpread::Timeouts &timeouts = shortTimeouts())
{
    // Queued signals and calls can carry only registered types, so this comes before anything is
    // connected or invoked.
    registerQuorvistaMetaTypes();
    std::unique_ptr<tcpread> reader(new tcpread);
    probe.attach(reader.get());
    // Port and time-outs are in place before askToConnect can start the handshake.
    reader->setBridgePort(port);
    reader->setTimeouts(timeouts);
    return reader;
}

inline void askToConnect(tcpread *reader, const QString &address = QStringLiteral("127.0.0.1"))
{
    // Only queues the call and returns at once; the slot runs when the event loop of the reader's
    // thread gets to it.
    QMetaObject::invokeMethod(reader, "slotInitTCPSocket", Qt::QueuedConnection, Q_ARG(QString, address));
}

// The caller owns the reader. Its handshake may not have begun when this returns, so results have
// to be waited for.
inline std::unique_ptr<tcpread> startReader(ReaderProbe &probe, quint16 port,
                                            const tcpread::Timeouts &timeouts = shortTimeouts(),
                                            const QString &address = QStringLiteral("127.0.0.1"))
{
    std::unique_ptr<tcpread> reader = makeReader(probe, port, timeouts);
    askToConnect(reader.get(), address);
    return reader;
}

// What every report of the bridge reader carries besides its values.
inline bool isBridgeReport(const ConnectionReport &report, ORQ7318_Result_kt errorcode)
{
    // The same three values are expected on success and on failure; only the error code differs.
    return report.errorcode == errorcode && report.portname == QLatin1String("ETH") && report.interf == INTERFACE_ETH
        && report.baudrate == 1250000;
}

// One emulator, one reader, one probe per test function.
struct BridgeReaderFixture {
    // Members are destroyed in reverse order, reader first and probe last, which is the order
    // tearDown() uses.
    std::unique_ptr<ReaderProbe> probe;
    std::unique_ptr<BridgeEmulator> emu;
    std::unique_ptr<tcpread> reader;

    bool setUp()
    {
        probe.reset(new ReaderProbe);
        emu.reset(new BridgeEmulator);
        // Port 0 lets the system choose a free port, so tests don't collide with other programs;
        // start() asks the emulator for the number.
        return emu->listen(QHostAddress(QHostAddress::LocalHost), 0);
    }
    void tearDown()
    {
        // The reader goes first, while the bridge it talks to and the probe it reports to still
        // exist. Tests that never started one reset an empty pointer, which does nothing.
        reader.reset();
        emu.reset();
        probe.reset();
    }
    void start(const tcpread::Timeouts &timeouts = shortTimeouts(), const QString &address = QStringLiteral("127.0.0.1"))
    {
        reader = startReader(*probe, emu->port(), timeouts, address);
    }
};

inline QList<quint8> requestCodes(BridgeEmulator &emulator)
{
    // A snapshot. While a reader is polling the list keeps growing, so callers then compare its
    // beginning or filter it.
    QList<quint8> codes;
    for (const BridgeRequestRecord &request : emulator.state().requests())
        codes.append(request.code);
    return codes;
}

#endif
