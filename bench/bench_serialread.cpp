// The serial reader's 50 ms poll cycle against the emulated sensor on a
// pseudo-terminal. Counters:
//   mean_ms, p99_ms, max_ms  period between the ends of two cycles
//   mean_vs_cycle_pct        mean period relative to the 50 ms cycle (goal: within 1 %)
//   wire_ms                  wire time of one cycle's two requests and replies
//                            at the line rate (10 bits per byte), paced runs only
//   over_wire_ms             mean period minus the larger of 50 ms and the wire
//                            time (goal: at most 5 ms)
//   cpu_us_per_cycle         CPU time of the reader's worker thread per cycle
// The soak (BM_Soak, seconds from ORQ_SOAK_SECONDS, default 1800) runs at full
// rate with recorder and CSV exports on and counts each stage of a frame:
//   replies (emulator) = emitted over the whole run; emitted = received =
//   recorded = csv_rows for the frames from the first to the last CSV row
//   (by cycle id); cycle_gaps 0; rss_growth_KiB below 5 MB.
// Run: bench_serialread --benchmark_filter=Period   (the soak takes its time)
#include "dialogseam.h"
#include "metatypes.h"
#include "qrecorddata.h"
#include "sensoremulator.h"
#include "serialread.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>
#include <numeric>
#include <vector>

namespace {

enum : quint16 { CMD_POINT_CLOUD = 0x06D4 };
constexpr int kPort = 7;
constexpr double kCycleMs = 50.0;
DialogScript *g_dialogs = nullptr; // answers every dialog; none is ever shown

template <typename Pred>
bool runUntil(Pred done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

double threadCpuUs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// CPU time of the reader's worker thread, read inside that thread.
double workerCpuUs(serialread *reader)
{
    double us = 0;
    QMetaObject::invokeMethod(reader, [&us] { us = threadCpuUs(); }, Qt::BlockingQueuedConnection);
    return us;
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// An emulated sensor, a reader on it, and the cycle ends as the worker sees them.
struct Rig {
    QTemporaryDir dir;
    SensorEmulator emu;
    std::unique_ptr<serialread> reader;
    QMutex mutex;
    std::vector<qint64> cycleEndsNs;
    QElapsedTimer clock;
    std::atomic<int> emitted{0};
    std::vector<quint16> emittedIds;   // under mutex
    std::vector<quint16> receivedIds;
    int received = 0;
    int reports = 0;
    int lastCycleId = -1;
    int cycleGaps = 0;

    bool start(quint32 baud, bool paced, QObject *context)
    {
        QDir(dir.path()).mkpath(QStringLiteral("ports"));
        QDir(dir.path()).mkpath(QStringLiteral("tmp"));
        qputenv("ORQ_COMPORT_DIR", QFile::encodeName(dir.filePath(QStringLiteral("ports"))));
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
        SensorEmulator::Options options;
        options.portDir = dir.filePath(QStringLiteral("ports"));
        options.port = kPort;
        options.baudRate = baud;
        options.paced = paced;
        if (!emu.start(options))
            return false;
        clock.start();
        cycleEndsNs.reserve(1 << 16);
        reader.reset(new serialread);
        QObject::connect(reader.get(), &serialread::signalWriteElapsedTimePointCloud, reader.get(),
                         [this](uint32_t) {
                             QMutexLocker lock(&mutex);
                             cycleEndsNs.push_back(clock.nsecsElapsed());
                         }, Qt::DirectConnection);
        QObject::connect(reader.get(), &serialread::signalPlotPointCloud, reader.get(),
                         [this](ORQ7318_PointCloud_kt cloud, ORQ7318_RangeProfile_kt) {
                             QMutexLocker lock(&mutex);
                             emittedIds.push_back(cloud.ui16_cycleId);
                             ++emitted;
                         }, Qt::DirectConnection);
        QObject::connect(reader.get(), &serialread::signalPlotPointCloud, context,
                         [this](ORQ7318_PointCloud_kt cloud, ORQ7318_RangeProfile_kt) {
                             if (lastCycleId >= 0 && cloud.ui16_cycleId != quint16(lastCycleId + 1))
                                 ++cycleGaps;
                             lastCycleId = cloud.ui16_cycleId;
                             receivedIds.push_back(cloud.ui16_cycleId);
                             ++received;
                         });
        QObject::connect(reader.get(), &serialread::signalReportConnection, context, [this] { ++reports; });
        QMetaObject::invokeMethod(reader.get(), "slotInitSerial", Qt::QueuedConnection,
                                  Q_ARG(QString, QStringLiteral("COM%1").arg(kPort)),
                                  Q_ARG(ORQ7318_Baudrate_kt, baud));
        return runUntil([this] { return reports == 1; }, 20000);
    }

    int cycles()
    {
        QMutexLocker lock(&mutex);
        return int(cycleEndsNs.size());
    }

    std::vector<double> periodsMs(int from)
    {
        QMutexLocker lock(&mutex);
        std::vector<double> p;
        for (size_t i = size_t(from) + 1; i < cycleEndsNs.size(); ++i)
            p.push_back((cycleEndsNs[i] - cycleEndsNs[i - 1]) / 1e6);
        return p;
    }
};

void reportPeriods(benchmark::State &state, std::vector<double> periods, double cpuUs, double wireMs)
{
    if (periods.empty()) {
        state.SkipWithError("no cycles");
        return;
    }
    const double mean = std::accumulate(periods.begin(), periods.end(), 0.0) / double(periods.size());
    std::sort(periods.begin(), periods.end());
    state.counters["cycles"] = double(periods.size());
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = periods[size_t(double(periods.size() - 1) * 0.99)];
    state.counters["max_ms"] = periods.back();
    state.counters["mean_vs_cycle_pct"] = (mean - kCycleMs) / kCycleMs * 100.0;
    state.counters["cpu_us_per_cycle"] = cpuUs / double(periods.size());
    if (wireMs > 0) {
        state.counters["wire_ms"] = wireMs;
        state.counters["over_wire_ms"] = mean - std::max(kCycleMs, wireMs);
    }
}

// Bytes on the wire per cycle: request (15) and reply frame for each record.
double wireMsPerCycle(double baud)
{
    const double bytes = 15 + (15 + 1228) + 15 + (15 + 264);
    return bytes * 10.0 / baud * 1000.0;
}

void runPeriod(benchmark::State &state, quint32 baud, bool paced)
{
    const int cycles = int(state.range(0));
    for (auto _ : state) {
        QObject context;
        Rig rig;
        if (!rig.start(baud, paced, &context)) {
            state.SkipWithError("emulator or reader did not start");
            return;
        }
        // Settle for a few cycles, then measure.
        runUntil([&] { return rig.cycles() >= 5; }, 20000);
        const int from = rig.cycles() - 1;
        const double cpu0 = workerCpuUs(rig.reader.get());
        const int timeoutMs = int(cycles * std::max(kCycleMs, wireMsPerCycle(baud)) * 2) + 10000;
        runUntil([&] { return rig.cycles() >= from + cycles + 1; }, timeoutMs);
        const double cpu1 = workerCpuUs(rig.reader.get());
        reportPeriods(state, rig.periodsMs(from), cpu1 - cpu0, paced ? wireMsPerCycle(baud) : 0.0);
        rig.reader.reset();
    }
}

void BM_PeriodUnpaced(benchmark::State &state)
{
    runPeriod(state, 1250000, false);
}

void BM_PeriodPaced(benchmark::State &state)
{
    runPeriod(state, quint32(state.range(1)), true);
}

void BM_Soak(benchmark::State &state)
{
    const qint64 seconds = qEnvironmentVariableIsSet("ORQ_SOAK_SECONDS")
                               ? qEnvironmentVariable("ORQ_SOAK_SECONDS").toLongLong()
                               : 1800;
    for (auto _ : state) {
        QObject context;
        Rig rig;
        if (!rig.start(1250000, false, &context)) {
            state.SkipWithError("emulator or reader did not start");
            return;
        }
        runUntil([&] { return rig.cycles() >= 5; }, 20000);
        recHeader_t header {};
        header.productCode = 7318;
        header.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
        auto recorder = std::make_unique<qRecordData>(header, nullptr);
        const int receivedBefore = rig.received;
        rig.cycleGaps = 0;
        rig.reader->setRecorder(recorder.get());

        QElapsedTimer soak;
        soak.start();
        long rssStart = 0;
        QElapsedTimer logAge;
        logAge.start();
        runUntil([&] {
            // The in-process emulator logs every request it receives; that is
            // test equipment and must not count as the reader's memory.
            if (logAge.elapsed() >= 10000) {
                rig.emu.clearLog();
                logAge.restart();
            }
            if (rssStart == 0 && soak.elapsed() >= seconds * 1000 / 8)
                rssStart = residentKiB();
            return soak.elapsed() >= seconds * 1000;
        }, int(seconds * 1000 + 60000));
        const long rssEnd = residentKiB();

        const QString tmp = rig.dir.filePath(QStringLiteral("tmp"));
        const QString pc = QDir(tmp).filePath(QStringLiteral("pc.csv"));
        const QString rp = QDir(tmp).filePath(QStringLiteral("rp.csv"));
        const QString data = QDir(tmp).filePath(QStringLiteral("data.bin"));
        g_dialogs->answerFile(pc);
        g_dialogs->answerFile(rp);
        g_dialogs->answerFile(data);
        rig.reader->setRecorder(nullptr);
        rig.reader.reset();
        const int replies = rig.emu.stats().requests(CMD_POINT_CLOUD);
        const int emitted = rig.emitted; // since the reader started, as the replies
        recorder.reset();
        runUntil([&] { return rig.received - receivedBefore >= emitted; }, 10000);

        const auto rowIds = [](const QString &path) {
            std::vector<quint16> ids;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return ids;
            f.readLine(); // header
            while (!f.atEnd())
                ids.push_back(quint16(f.readLine().split(';').value(2).toUInt()));
            return ids;
        };
        const std::vector<quint16> pcIds = rowIds(pc);
        const std::vector<quint16> rpRows = rowIds(rp);
        // Frames whose cycle id lies between the first and the last row, ids wrapping at 2^16.
        const auto inRecording = [&](const std::vector<quint16> &ids) {
            if (pcIds.empty())
                return 0.0;
            const quint16 span = quint16(pcIds.back() - pcIds.front());
            return double(std::count_if(ids.begin(), ids.end(), [&](quint16 id) {
                return quint16(id - pcIds.front()) <= span;
            }));
        };
        const qint64 size = QFileInfo(data).size();
        state.counters["replies"] = replies;
        state.counters["emitted"] = emitted;
        {
            QMutexLocker lock(&rig.mutex);
            state.counters["emitted_recording"] = inRecording(rig.emittedIds);
        }
        state.counters["received_recording"] = inRecording(rig.receivedIds);
        state.counters["recorded"] = double(size / (8 + ORQ7318_FRAME_PAIR_SIZE));
        state.counters["csv_rows"] = double(pcIds.size());
        state.counters["csv_rows_rp"] = double(rpRows.size());
        state.counters["csv_id_span"] = pcIds.empty() ? 0.0 : double(quint16(pcIds.back() - pcIds.front()) + 1);
        state.counters["cycle_gaps"] = rig.cycleGaps;
        state.counters["rss_growth_KiB"] = double(rssEnd - rssStart);
    }
}

} // namespace

BENCHMARK(BM_PeriodUnpaced)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeriodPaced)->Args({400, 1250000})->Args({200, 115200})->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerQuorvistaMetaTypes();
    DialogScript noDialogs;
    g_dialogs = &noDialogs;
    return orqRunBenchmarks(argc, argv);
}
