// The frame road's two transactions against the emulated sensor.
//
// Unpaced: what the host spends on a point-cloud or range-profile
// transaction beyond the emulator's own turnaround, as a fraction of that
// transaction's wire time at 1,250,000 baud (goal: at most 0.02).
// Paced: a frame pair (point cloud, then range profile; 1552 wire bytes)
// against its wire time (goal at 1.25 Mbaud: within wire time + 2 ms). At
// 115200 the pair alone takes about 135 ms, so a 50 ms cycle cannot be held.
#include "orq7318.h"
#include "sensoremulator.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <memory>

namespace {

constexpr quint8 kPort = 5;
constexpr double kBitsPerByte = 10.0; // start, 8 data, stop
constexpr int kRequestBytes = 15;
constexpr int kPointCloudBytes = kRequestBytes + 15 + int(sizeof(ORQ7318_PointCloud_kt));
constexpr int kRangeProfileBytes = kRequestBytes + 15 + int(sizeof(ORQ7318_RangeProfile_kt));
static_assert(kPointCloudBytes + kRangeProfileBytes == 1552, "frame pair on the wire");

double wireSeconds(int bytes, quint32 baud) { return bytes * kBitsPerByte / baud; }

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An emulated sensor with the library opened on it, for one benchmark.
struct Bench {
    QTemporaryDir dir;
    SensorEmulator emulator;

    bool start(quint32 baud, bool paced)
    {
        qputenv("ORQ_COMPORT_DIR", dir.path().toLocal8Bit());
        SensorEmulator::Options options;
        options.portDir = dir.path();
        options.port = kPort;
        options.baudRate = baud;
        options.paced = paced;
        return emulator.start(options) && ORQ7318_Init(kPort, baud) == ORQ7318_OK;
    }
    ~Bench() { ORQ7318_deInit(); }
};

ORQ7318_PointCloud_kt cloud;
ORQ7318_RangeProfile_kt profile;

ORQ7318_Result_kt readPointCloud() { return ORQ7318_get_PointCloud(&cloud); }
ORQ7318_Result_kt readRangeProfile() { return ORQ7318_get_RangeProfile(&profile); }

struct Timing {
    double mean = 0.0;  // seconds per exchange
    double worst = 0.0;
    double emulator = 0.0; // of that, the emulator's own turnaround (unpaced)
};

// Times one exchange per iteration; false (and the benchmark skipped) when one fails.
template <typename Exchange>
bool timeExchanges(benchmark::State &state, SensorEmulator &emulator, Exchange exchange, Timing *timing)
{
    double total = 0.0;
    const qint64 turnaroundBefore = emulator.turnaroundNs();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = exchange();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
        timing->worst = std::max(timing->worst, seconds);
        if (!ok) {
            state.SkipWithError("exchange failed");
            return false;
        }
    }
    const double n = double(state.iterations());
    timing->mean = total / n;
    timing->emulator = double(emulator.turnaroundNs() - turnaroundBefore) * 1e-9 / n;
    return true;
}

template <ORQ7318_Result_kt (*Read)(), int WireBytes>
void BM_HostTimeBeyondTurnaround(benchmark::State &state)
{
    constexpr quint32 baud = 1250000;
    Bench bench;
    if (!bench.start(baud, false)) {
        state.SkipWithError("no emulated sensor");
        return;
    }
    Timing t;
    if (!timeExchanges(state, bench.emulator, [] { return Read() == ORQ7318_OK; }, &t))
        return;
    const double turnaround = t.emulator;
    const double host = t.mean - turnaround;
    const double wire = wireSeconds(WireBytes, baud);
    state.counters["wire_us"] = wire * 1e6;
    state.counters["emu_turnaround_us"] = turnaround * 1e6;
    state.counters["host_us"] = host * 1e6;
    state.counters["host_vs_wire"] = host / wire; // goal: at most 0.02
}
BENCHMARK_TEMPLATE(BM_HostTimeBeyondTurnaround, readPointCloud, kPointCloudBytes)
    ->Name("HostTime/PointCloud/1250000")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_HostTimeBeyondTurnaround, readRangeProfile, kRangeProfileBytes)
    ->Name("HostTime/RangeProfile/1250000")->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same exchange without the library: a bare QSerialPort on the same
// pseudo-terminal. What remains is the floor that the system's pty and thread
// wake-ups set, against which the library's share can be read.
void BM_BareRoundTrip(benchmark::State &state)
{
    constexpr quint32 baud = 1250000;
    Bench bench;
    if (!bench.start(baud, false)) {
        state.SkipWithError("no emulated sensor");
        return;
    }
    ORQ7318_deInit();
    QSerialPort port(bench.emulator.linkPath());
    if (!port.open(QIODevice::ReadWrite) || !port.setBaudRate(qint32(baud))) {
        state.SkipWithError("cannot open the port");
        return;
    }
    const QByteArray request = QByteArray::fromHex("6800000000000000006800d402a616"); // 0x02D4
    const int replyBytes = kRangeProfileBytes - kRequestBytes;
    const auto exchange = [&port, &request, replyBytes] {
        port.write(request);
        port.waitForBytesWritten(100);
        int got = 0;
        while (got < replyBytes && port.waitForReadyRead(1000))
            got += int(port.readAll().size());
        return got == replyBytes;
    };
    Timing t;
    if (!timeExchanges(state, bench.emulator, exchange, &t))
        return;
    const double host = t.mean - t.emulator;
    const double wire = wireSeconds(kRangeProfileBytes, baud);
    state.counters["host_us"] = host * 1e6;
    state.counters["host_vs_wire"] = host / wire;
}
BENCHMARK(BM_BareRoundTrip)->Name("HostTime/BareQSerialPort/RangeProfile/1250000")->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PacedFramePair(benchmark::State &state)
{
    const quint32 baud = quint32(state.range(0));
    Bench bench;
    if (!bench.start(baud, true)) {
        state.SkipWithError("no emulated sensor");
        return;
    }
    Timing t;
    const auto pair = [] { return readPointCloud() == ORQ7318_OK && readRangeProfile() == ORQ7318_OK; };
    if (!timeExchanges(state, bench.emulator, pair, &t))
        return;
    const double wire = wireSeconds(kPointCloudBytes + kRangeProfileBytes, baud);
    const double mean = t.mean;
    const double worst = t.worst;
    state.counters["wire_ms"] = wire * 1e3;
    state.counters["pair_ms"] = mean * 1e3;
    state.counters["over_wire_ms"] = (mean - wire) * 1e3;       // goal at 1.25 Mbaud: at most 2
    state.counters["worst_over_wire_ms"] = (worst - wire) * 1e3;
    state.counters["fits_50ms_cycle"] = mean < 0.050 ? 1 : 0;  // 0 at 115200: the cycle cannot be held
}
BENCHMARK(BM_PacedFramePair)->Arg(1250000)->Arg(115200)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return orqBenchmarkMain<QCoreApplication>(argc, argv);
}
