// Orqbench's window against the emulated sensor; its debug lines are
// counted, not printed.
//
// Recording: 20 cycles against the unpaced emulator. Each cycle should
// take its 50 ms busy wait plus one point-cloud transaction (measured on
// its own here) plus the 100 lines and their flushes (also measured on
// their own); the busy wait's log lines per cycle are reported too.
// Range profile: one press (read, show, append) against the paced
// emulator at 1,250,000 baud, relative to the wire time of its request
// and reply frames.
#include "benchcsv.h"
#include "mainwindow.h"
#include "sensoremulator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include "benchmain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPort = 3;
constexpr quint32 kBaud = 1250000;
constexpr double kBitsPerByte = 10.0;
constexpr int kFrameOverhead = 15;
constexpr int kRangeProfileWireBytes = kFrameOverhead + kFrameOverhead + int(sizeof(ORQ7318_RangeProfile_kt));

int g_lines = 0;
int g_numberLines = 0;

void countLines(QtMsgType, const QMessageLogContext &, const QString &message)
{
    bool number = false;
    message.toLongLong(&number);
    ++(number ? g_numberLines : g_lines);
}

// The emulated sensor, the window connected to it and a working directory.
struct Rig {
    QTemporaryDir ports;
    QTemporaryDir work;
    SensorEmulator emulator;
    std::unique_ptr<MainWindow> window;
    QString savedCurrent = QDir::currentPath();

    bool start(bool paced)
    {
        qputenv("ORQ_COMPORT_DIR", ports.path().toLocal8Bit());
        QDir::setCurrent(work.path());
        SensorEmulator::Options options;
        options.portDir = ports.path();
        options.port = kPort;
        options.baudRate = kBaud;
        options.paced = paced;
        if (!emulator.start(options))
            return false;
        window = std::make_unique<MainWindow>();
        window->show();
        press("pushButton_connect");
        return button("pushButton_disconnect")->isEnabled();
    }
    ~Rig()
    {
        window.reset();
        ORQ7318_deInit();
        emulator.stop();
        QDir::setCurrent(savedCurrent);
    }
    QAbstractButton *button(const char *name) { return window->findChild<QAbstractButton *>(name); }
    void press(const char *name) { button(name)->click(); }
};

void BM_PointCloudRecording20(benchmark::State &state)
{
    Rig rig;
    if (!rig.start(false)) {
        state.SkipWithError("no emulated sensor");
        return;
    }
    // One transaction on its own, for the expected period.
    QElapsedTimer clock;
    ORQ7318_PointCloud_kt cloud{};
    const int reads = 50;
    clock.start();
    for (int i = 0; i < reads; ++i)
        ORQ7318_get_PointCloud(&cloud);
    const double readMs = double(clock.nsecsElapsed()) / 1e6 / reads;
    // The 100 lines of a cycle with their flushes, on their own.
    QFile lines(rig.work.filePath("lines.csv"));
    lines.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    benchcsv::LineFile out(lines);
    clock.restart();
    for (int repeat = 0; repeat < 20; ++repeat) {
        for (int slot = 0; slot < ORQ7318_MAX_POINTS; ++slot) {
            benchcsv::writePointLine(out.stream(), quint32(repeat), quint32(slot), cloud.points[slot]);
            out.flush();
        }
    }
    const double linesMs = double(clock.nsecsElapsed()) / 1e6 / 20;

    const int cycles = 20;
    rig.window->findChild<QSpinBox *>("spinBox_numberOfCycles")->setValue(cycles);
    const QtMessageHandler previous = qInstallMessageHandler(countLines);
    g_lines = g_numberLines = 0;
    qint64 ns = 0;
    for (auto _ : state) {
        clock.restart();
        rig.press("pushButton_recordingPointCloud");
        ns += clock.nsecsElapsed();
    }
    qInstallMessageHandler(previous);
    const double periodMs = double(ns) / 1e6 / double(state.iterations()) / cycles;
    state.counters["cycle_ms"] = periodMs;
    state.counters["read_ms"] = readMs;
    state.counters["lines_ms"] = linesMs;
    state.counters["period_over_50ms_plus_read_plus_lines"] = periodMs / (50.0 + readMs + linesMs);
    state.counters["wait_lines_per_cycle"] = double(g_numberLines) / double(state.iterations()) / cycles;
    state.counters["other_lines"] = double(g_lines) / double(state.iterations());
}
BENCHMARK(BM_PointCloudRecording20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RangeProfilePress(benchmark::State &state)
{
    Rig rig;
    if (!rig.start(true)) {
        state.SkipWithError("no emulated sensor");
        return;
    }
    const QtMessageHandler previous = qInstallMessageHandler(countLines);
    g_lines = 0;
    QElapsedTimer clock;
    qint64 ns = 0;
    for (auto _ : state) {
        clock.restart();
        rig.press("pushButton_read_rangeProfile");
        QApplication::processEvents();
        ns += clock.nsecsElapsed();
    }
    qInstallMessageHandler(previous);
    const double pressMs = double(ns) / 1e6 / double(state.iterations());
    const double wireMs = kRangeProfileWireBytes * kBitsPerByte / kBaud * 1000.0;
    state.counters["press_ms"] = pressMs;
    state.counters["wire_ms"] = wireMs;
    state.counters["press_over_wire"] = pressMs / wireMs;
    state.counters["lines_per_press"] = double(g_lines) / double(state.iterations());
}
BENCHMARK(BM_RangeProfilePress)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return orqBenchmarkMain<QApplication>(argc, argv);
}
