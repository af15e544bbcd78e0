// The 0x01D4 matrix read from an emulated sensor that paces its answer at
// 1.25 Mbaud, relative to the answer's wire time (266,511 bytes, 2.13 s).
// Goal: within 10 % of the wire time. The 115200 row (about 23 s) shows that
// a slow line finishes: only reads that bring nothing count against the bulk
// reader's limit.
#include "orq7318.h"
#include "sensoremulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr quint8 kPort = 4;
constexpr double kBitsPerByte = 10.0; // start, 8 data, stop
constexpr int kAnswerBytes = 15 + 256 * (1026 + 15);

void BM_PacedMatrixRead(benchmark::State &state)
{
    const quint32 baud = quint32(state.range(0));
    QTemporaryDir dir;
    qputenv("ORQ_COMPORT_DIR", dir.path().toLocal8Bit());
    SensorEmulator emulator;
    SensorEmulator::Options options;
    options.portDir = dir.path();
    options.port = kPort;
    options.baudRate = baud;
    options.paced = true;
    if (!emulator.start(options) || ORQ7318_Init(kPort, baud) != ORQ7318_OK) {
        state.SkipWithError("no emulated sensor");
        return;
    }
    std::vector<float32_kt> matrix(ORQ7318_MATRIX_VALUES);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ORQ7318_Result_kt result = ORQ7318_get_matrix01D4(matrix.data());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (result != ORQ7318_OK) {
            state.SkipWithError("matrix read failed");
            break;
        }
    }
    ORQ7318_deInit();
    const double wire = kAnswerBytes * kBitsPerByte / baud;
    const double perRead = total / double(state.iterations());
    state.counters["wire_s"] = wire;
    state.counters["read_s"] = perRead;
    state.counters["vs_wire"] = perRead / wire; // goal: at most 1.10
}
BENCHMARK(BM_PacedMatrixRead)->Arg(1250000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_PacedMatrixRead)->Arg(115200)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return orqBenchmarkMain<QCoreApplication>(argc, argv);
}
