// Scan time of the serial search over 0, 1, 4 and 8 emulated ports that
// never answer (Silence armed for every command): each port is tried at
// 115200 and 1250000, and each try waits out the identification's 250 read
// polls of 1 ms. The floor per silent port is therefore 2 x 250 x 1 ms =
// 0.5 s; per_port_vs_floor near 1 means no step ran on a longer budget
// (the default budget of 5000 polls would show as about 10).
#include "sensoremulator.h"
#include "serialsearch.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr double kFloorPerPort = 2 * 250 * 0.001;

void BM_ScanSilentPorts(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    qputenv("ORQ_COMPORT_DIR", dir.path().toLocal8Bit());
    std::vector<std::unique_ptr<SensorEmulator>> sensors;
    for (int i = 0; i < count; ++i) {
        auto sensor = std::make_unique<SensorEmulator>();
        SensorEmulator::Options options;
        options.portDir = dir.path();
        options.port = i + 1;
        if (!sensor->start(options)) {
            state.SkipWithError("no emulated sensor");
            return;
        }
        sensor->injectFault(FaultTable::kAnyCommand, SensorFault::Silence, FaultRepeat::Always);
        sensors.push_back(std::move(sensor));
    }
    const QList<OrqPortInfo> ports = orqListPorts();
    if (ports.size() != count) {
        state.SkipWithError("ports not listed");
        return;
    }
    const int owner = 0;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool refused = false;
        const QList<SerialDeviceEntry> found = searchSerialDevices(ports, &owner, nullptr, &refused);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (refused || !found.isEmpty()) {
            state.SkipWithError("a silent port answered, or the port was held");
            return;
        }
    }
    const double scan = total / double(state.iterations());
    state.counters["scan_s"] = scan;
    state.counters["floor_s"] = kFloorPerPort * count;
    if (count > 0) {
        state.counters["per_port_s"] = scan / count;
        state.counters["per_port_vs_floor"] = scan / count / kFloorPerPort;
    }
}
BENCHMARK(BM_ScanSilentPorts)->Arg(0)->Arg(1)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    orqShowOnlyWarnings(); // the search writes a line per port
    return orqBenchmarkMain<QCoreApplication>(argc, argv);
}
