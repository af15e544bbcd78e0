// The network-bridge reader's 50 ms poll cycle against the bridge emulator
// on 127.0.0.1. Counters:
//   mean_ms, jitter_ms, p99_ms, max_ms  period between two frames, taken in
//                          the reader's thread as each frame is emitted;
//                          jitter is the standard deviation
//   mean_vs_cycle_pct      mean period relative to the 50 ms cycle
//   cpu_us_per_cycle       CPU time of the reader's worker thread per cycle
//   cpu_pct_of_cycle       the same relative to the 50 ms cycle
//   lost                   frames with an empty part (goal: 0)
//   cycle_gaps             point clouds whose cycle id does not follow the
//                          previous one (goal: 0)
// BM_Period/<cycles>/<split>: split 1 sends every reply in two segments 1 ms
// apart. BM_Codec: encode, check and copy of a point-cloud reply, per frame;
// codec_vs_wire_pct relates it to the frame's wire time at 100 Mbit/s.
// BM_Soak: every reply split in two, seconds from ORQ_SOAK_SECONDS (default
// 1800). Run: bench_bridge --benchmark_filter='Period|Codec'
#include "bridgeemulator.h"
#include "bridgeframe.h"
#include "metatypes.h"
#include "tcpread.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Cycle length in milliseconds that the mean period and the CPU share are set against; it only
// scales the counters and paces nothing.
constexpr double kCycleMs = 50.0;

// Reads the CPU clock of whichever thread calls it, so only the difference of two readings from
// one thread means anything.
double threadCpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

// Runs the clock read inside the reader's thread, because the thread clock counts its caller. The
// blocking call keeps us alive until the lambda has written it. It needs the reader to live in
// another thread, or the call would wait for itself. Don't hold log.mutex here: a reader blocked
// in add() would never get to the lambda.
double workerCpuUs(tcpread *reader)
{
    double us = 0;
    QMetaObject::invokeMethod(reader, [&us] { us = threadCpuUs(); }, Qt::BlockingQueuedConnection);
    return us;
}

// Frames as the reader emits them, in its own thread.
struct FrameLog {
    // Guards atMs, cycleIds and lost, which the reader's thread writes while the benchmark thread
    // reads them. The two vectors grow together, so one index names the same frame in both.
    QMutex mutex;
    QElapsedTimer clock;
    std::vector<double> atMs;
    std::vector<quint16> cycleIds;
    long lost = 0;

    void add(const ORQ7318_PointCloud_kt &cloud, const ORQ7318_RangeProfile_kt &profile)
    {
        // A profile is empty only when every dB byte is zero and the maximum distance is zero too;
        // one non-zero value in either makes it count as filled.
        const bool profileEmpty = std::all_of(std::begin(profile.ui8_rangeProfile_dB),
                                              std::end(profile.ui8_rangeProfile_dB), [](uint8_kt b) { return b == 0; })
            && profile.f32_maxDist_m == 0.0f;
        QMutexLocker lock(&mutex);
        atMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        cycleIds.push_back(cloud.ui16_cycleId);
        // A cloud with cycle id 0 counts as empty. A frame with both parts empty still adds just
        // one.
        if (cloud.ui16_cycleId == 0 || profileEmpty)
            ++lost;
    }
    size_t count()
    {
        QMutexLocker lock(&mutex);
        return atMs.size();
    }
};

// One emulator with one reader connected to it. Frames go from the emulator through the reader's
// signal into log, while the benchmark thread only watches the count. Members are destroyed in
// reverse order, so the reader goes before the log and the emulator it uses.
struct Run {
    BridgeEmulator emulator;
    FrameLog log;
    std::unique_ptr<tcpread> reader;
    // Written in the reader's thread and polled from the benchmark thread, hence atomic. A later
    // report with a non-zero code sets it back to false.
    std::atomic<bool> connected{false};

    explicit Run(bool split)
    {
        registerQuorvistaMetaTypes();
        if (split) {
            BridgeFaultPlan plan;
            plan.fault = BridgeFault::Split;
            plan.delayMs = 1;
            emulator.state().addFault(plan);
        }
        // Port 0 lets the system pick a free one, so the real number is known only after this call
        // and is handed to the reader below.
        emulator.listen(QHostAddress(QHostAddress::LocalHost), 0);
        log.clock.start();
        reader.reset(new tcpread);
        // The direct connection runs the lambda in the emitting thread at the moment of emission.
        // A queued one would add delivery delay to the time stamps.
        QObject::connect(reader.get(), &tcpread::signalPlotPointCloud, reader.get(),
                         [this](ORQ7318_PointCloud_kt cloud, ORQ7318_RangeProfile_kt profile) { log.add(cloud, profile); },
                         Qt::DirectConnection);
        QObject::connect(reader.get(), &tcpread::signalReportConnection, reader.get(),
                         [this](ORQ7318_Identification_kt, ORQ7318_Result_kt code) { connected = code == 0; },
                         Qt::DirectConnection);
        reader->setBridgePort(emulator.port());
        // Queued, so the socket is set up in the reader's own thread; the signals and the port are
        // in place before it can run.
        QMetaObject::invokeMethod(reader.get(), "slotInitTCPSocket", Qt::QueuedConnection,
                                  Q_ARG(QString, QStringLiteral("127.0.0.1")));
    }

    // Waits until the log holds count frames in total since the start, not count new ones. The 5
    // ms polling doesn't blur the periods, since the stamps are taken in the reader's thread.
    bool waitFrames(size_t count, qint64 timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (log.count() < count) {
            if (t.elapsed() > timeoutMs)
                return false;
            QThread::msleep(5);
        }
        return true;
    }
};

// Evaluates the frames after index from; that frame serves only as the start of the first period.
// The lock is held throughout, so a frame arriving meanwhile waits in add().
void periodCounters(benchmark::State &state, FrameLog &log, size_t from)
{
    QMutexLocker lock(&log.mutex);
    std::vector<double> periods;
    long gaps = 0;
    for (size_t i = from + 1; i < log.atMs.size(); ++i) {
        periods.push_back(log.atMs[i] - log.atMs[i - 1]);
        // The cast makes the id wrap: after 65535 the sum is 65536, which becomes 0 and matches. A
        // repeated id is a gap too, and a jump over several ids counts once.
        if (quint16(log.cycleIds[i - 1] + 1) != log.cycleIds[i])
            ++gaps;
    }
    if (periods.empty()) {
        state.SkipWithError("no frames");
        return;
    }
    const double mean = std::accumulate(periods.begin(), periods.end(), 0.0) / double(periods.size());
    double square = 0;
    for (double p : periods)
        square += (p - mean) * (p - mean);
    std::vector<double> sorted = periods;
    std::sort(sorted.begin(), sorted.end());
    state.counters["mean_ms"] = mean;
    state.counters["jitter_ms"] = std::sqrt(square / double(periods.size()));
    // With 200 periods the index is 198, the second largest; up to 100 periods it is the maximum
    // itself.
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99))];
    state.counters["max_ms"] = sorted.back();
    state.counters["mean_vs_cycle_pct"] = 100.0 * (mean - kCycleMs) / kCycleMs;
    state.counters["lost"] = double(log.lost);
    state.counters["cycle_gaps"] = double(gaps);
}

void BM_Period(benchmark::State &state)
{
    const size_t cycles = size_t(state.range(0));
    for (auto _ : state) {
        Run run(state.range(1) != 0);
        // Past the handshake and the first cycle.
        if (!run.waitFrames(2, 30000) || !run.connected) {
            state.SkipWithError("the reader did not connect");
            return;
        }
        // Index of the newest frame. With 3 frames logged, from is 2 and the wait below ends at
        // 203 frames for 200 cycles, which gives 200 periods.
        const size_t from = run.log.count() - 1;
        const double cpuBefore = workerCpuUs(run.reader.get());
        // Allows 200 ms per cycle, four times the nominal length, plus 10 s: 50 s for 200 cycles.
        if (!run.waitFrames(from + 1 + cycles, qint64(cycles) * 200 + 10000)) {
            state.SkipWithError("frames stopped");
            return;
        }
        const double cpu = workerCpuUs(run.reader.get()) - cpuBefore;
        // The reader keeps running, so more frames than requested may be in; the CPU time is
        // divided by the real count.
        const size_t measured = run.log.count() - from - 1;
        {
            QMutexLocker lock(&run.log.mutex);
            run.log.lost = 0;
        }
        periodCounters(state, run.log, from);
        state.counters["cpu_us_per_cycle"] = cpu / double(measured);
        state.counters["cpu_pct_of_cycle"] = 100.0 * cpu / double(measured) / (kCycleMs * 1000.0);
    }
}

void BM_Codec(benchmark::State &state)
{
    std::vector<quint8> payload(sizeof(ORQ7318_PointCloud_kt));
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = quint8(i * 31);
    QByteArray frame(int(payload.size() + BRIDGE_FRAME_OVERHEAD), '\0');
    ORQ7318_PointCloud_kt cloud;
    QElapsedTimer watch;
    watch.start();
    for (auto _ : state) {
        quint32 length = 0;
        encodeFrame(0, PC_RSP_POINTCLOUD, 0, 0, payload.data(), quint32(payload.size()),
                    reinterpret_cast<quint8 *>(frame.data()), &length);
        PC_Functioncode_t code;
        QByteArray copy;
        quint32 payloadLength = 0;
        const bool ok = checkFrame(&code, frame, &copy, &payloadLength);
        benchmark::DoNotOptimize(ok);
        copyFramePayload(copy, payloadLength, &cloud, sizeof cloud);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * frame.size());
    // Against the time the same frame takes on a 100 Mbit/s link.
    const double wireNs = double(frame.size()) * 8.0 * 10.0;
    // At 100 Mbit/s a bit takes 10 ns, so 1500 bytes would give 120,000 ns. Only the frame's own
    // bytes count, without network headers.
    state.counters["wire_ns_100mbit"] = wireNs;
    state.counters["codec_vs_wire_pct"] = 100.0 * double(watch.nsecsElapsed()) / double(state.iterations()) / wireNs;
}

void BM_Soak(benchmark::State &state)
{
    // A set but non-numeric variable yields 0, which the sleep below raises to one second.
    const qint64 seconds = qEnvironmentVariableIsSet("ORQ_SOAK_SECONDS")
        ? qEnvironmentVariableIntValue("ORQ_SOAK_SECONDS") : 1800;
    for (auto _ : state) {
        Run run(true);
        if (!run.waitFrames(2, 30000) || !run.connected) {
            state.SkipWithError("the reader did not connect");
            return;
        }
        const size_t from = run.log.count() - 1;
        {
            // Drops what was counted during connection, so lost covers the soak itself.
            QMutexLocker lock(&run.log.mutex);
            run.log.lost = 0;
        }
        QThread::sleep(unsigned(std::max<qint64>(1, seconds)));
        periodCounters(state, run.log, from);
        state.counters["frames"] = double(run.log.count() - from);
    }
}

} // namespace

// One iteration, because each builds a new connection and overwrites the counters. Real time is
// used since the benchmark thread mostly sleeps.
BENCHMARK(BM_Period)->Args({200, 0})->Args({200, 1})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Codec);
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return orqBenchmarkMain<QCoreApplication>(argc, argv);
}
