// A paced XMODEM-1K transfer of 64 blocks into the emulated bootloader at
// real time, relative to the wire time of its blocks and to a model of the
// sender's own waits (60 ms between answer polls, 1 ms per empty poll (the look for stale bytes included), the
// 200 ms retransmission for silence that the carried-over quiet-poll count
// brings every few blocks). The difference to the model is the host's
// overhead.
#include "bootloader.h"
#include "bootloaderdevice.h"
#include "firmware.h"
#include "orqsleep.h"
#include "sensoremulator.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int BLOCKS = 64;
constexpr int PORT = 41;
constexpr double BITS_PER_BYTE = 10.0;

double wireMs(int bytes, double baud)
{
    return bytes * BITS_PER_BYTE / baud * 1000.0;
}

// The sender's timing with a receiver that answers as soon as a block is in.
double modelMs(int blocks, double baud)
{
    const double answerAfter = wireMs(XMODEM_BLOCK_SIZE, baud) + wireMs(1, baud);
    double now = 0.0;
    int quiet = 0;
    for (int block = 0; block < blocks; ++block) {
        now += 1.0; // the empty look for stale bytes before the block
        double ackAt = now + answerAfter;
        for (;;) {
            now += 60.0;
            if (now >= ackAt)
                break;
            now += 1.0; // an empty poll waits its millisecond for input
            if (quiet < 3) {
                ++quiet;
                continue;
            }
            now += 200.0; // the write drops an ACK that came during the sleep
            if (ackAt <= now)
                ackAt = now + answerAfter;
            quiet = 0;
        }
    }
    return now + 2 * wireMs(1, baud); // EOT and its ACK
}

// Library output to the null device while the transfer runs.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        m_saved = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        ::dup2(m_saved, 1);
        ::close(m_saved);
    }

private:
    int m_saved = -1;
};

void BM_PacedXmodemTransfer(benchmark::State &state)
{
    const double baud = double(state.range(0));
    orqSetTimeScale(1.0);
    QByteArray image(BLOCKS * XMODEM_DATA_SIZE, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    QTemporaryDir dir;
    qputenv("ORQ_COMPORT_DIR", dir.path().toLocal8Bit());

    double measuredMs = 0.0;
    for (auto _ : state) {
        std::shared_ptr<BootloaderDevice> device = BootloaderDevice::create();
        BootloaderSettings settings;
        settings.timing.eraseMs = 0;
        device->setSettings(settings);
        SensorEmulator emulator;
        emulator.setBootloaderFactory(device->modeFactory());
        SensorEmulator::Options options;
        options.portDir = dir.path();
        options.port = PORT;
        options.baudRate = quint32(baud);
        options.paced = true;
        options.startInBootloader = true;
        if (!emulator.start(options) || ORQ7318_Init(PORT, ORQ7318_Baudrate_kt(baud)) != ORQ7318_OK) {
            state.SkipWithError("no emulated sensor");
            break;
        }
        sblSendCommand(SBL_CMD_UPDATE);
        {
            QuietStdout quiet;
            sblWaitForText("Start the image download using XMODEM over UART");
            const auto start = std::chrono::steady_clock::now();
            const ORQ7318_Result_kt result =
                xmodemSendFile(reinterpret_cast<const uint8_kt *>(image.constData()), uint32_kt(image.size()));
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(elapsed.count());
            measuredMs = elapsed.count() * 1000.0;
            if (result != ORQ7318_OK)
                state.SkipWithError("transfer failed");
        }
        ORQ7318_deInit();
        emulator.stop();
    }
    const double wire = BLOCKS * wireMs(XMODEM_BLOCK_SIZE, baud);
    const double model = modelMs(BLOCKS, baud);
    state.counters["wire_ms"] = wire;
    state.counters["model_ms"] = model;
    state.counters["vs_wire"] = measuredMs / wire;
    state.counters["vs_model"] = measuredMs / model;
    state.counters["host_ms_per_block"] = (measuredMs - model) / BLOCKS; // goal: at most 2
    qunsetenv("ORQ_COMPORT_DIR");
}
BENCHMARK(BM_PacedXmodemTransfer)
    ->Arg(115200)
    ->Arg(1250000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return orqBenchmarkMain<QCoreApplication>(argc, argv);
}
