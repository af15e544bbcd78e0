// The frame display of the main window against the 50 ms sensor cycle, at
// 1920 x 1080 (run under xvfb-run -a -s "-screen 0 1920x1080x24"). Counters:
//   median_ms, p99_ms       one frame: the main window's slot (three plots,
//                           radar view) plus the target list and the paint of
//                           the screen, with 30 s of dots on both time plots;
//                           goal p99 below 25 ms at 100 targets, 15 ms at 10
//   budget_pct              p99 relative to the 50 ms cycle
//   cpu_median_ms, cpu_p99_ms   the same in the GUI thread's CPU time, which
//                           other load on the machine does not inflate
//   curve_frames_max        BM_CompressedHour: frames on a time curve at any
//                           time (30 s window at 20 frames/s: at most 601)
//   rss_growth_KiB          resident memory, last quarter of the hour against
//                           the first
//   delay_median_ms, delay_p99_ms   BM_LiveDelay: from the serial reader's
//                           emit to the end of the main window's slot, paced
//                           emulated sensor at 1250000 baud with 100 targets
//                           within 10 m, over the 10 s after the time plots
//                           have filled their 30 s
#include "benchmain.h"
#include "dialogseam.h"
#include "frameclock.h"
#include "mainwindow.h"
#include "metatypes.h"
#include "qcustomplot.h"
#include "residentmemory.h"
#include "sensoremulator.h"
#include "serialread.h"
#include "targetlistwindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr double kCycleMs = 50.0;

ORQ7318_PointCloud_kt cloudAt(int frame, int targets)
{
    ORQ7318_PointCloud_kt cloud;
    std::memset(&cloud, 0, sizeof cloud);
    cloud.ui16_nrOfPoints = quint16(targets);
    for (int i = 0; i < targets; ++i) {
        const double phase = frame * 0.05 * (0.2 + 0.01 * i) + i;
        cloud.points[i].f32_range_m = float(5.0 + 4.5 * std::sin(phase));
        cloud.points[i].f32_velocity_mps = float(15.0 * std::cos(phase));
        cloud.points[i].ui8_power_dB = quint8(40 + i % 60);
    }
    return cloud;
}

ORQ7318_RangeProfile_kt profileAt(int frame)
{
    ORQ7318_RangeProfile_kt profile;
    std::memset(&profile, 0, sizeof profile);
    for (int i = 0; i < ORQ7318_RANGE_BINS; ++i)
        profile.ui8_rangeProfile_dB[i] = quint8(20 + (i * 7 + frame) % 9 + (i % 40 == 0 ? 40 : 0));
    return profile;
}

// The GUI thread's own CPU time: the machine's other load does not count.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[size_t(double(values.size() - 1) * p)];
}

// The main window as the program shows it, full screen, on a fake clock.
struct Display {
    double now = 1.7e9;
    std::unique_ptr<MainWindow> window{new MainWindow};
    std::unique_ptr<targetlistwindow> targetList{new targetlistwindow};
    int frame = 0;

    explicit Display(bool shown = true)
    {
        FrameClock::setSource([this] { return now; });
        if (shown) {
            window->resize(1920, 1080);
            window->show();
            targetList->show();
            QCoreApplication::processEvents();
        }
    }
    ~Display() { FrameClock::setSource(nullptr); }

    void show(int targets, bool paint = true)
    {
        now += 0.05;
        const ORQ7318_PointCloud_kt cloud = cloudAt(frame, targets);
        const ORQ7318_RangeProfile_kt profile = profileAt(frame);
        ++frame;
        window->slotPlotPointCloud(cloud, profile);
        targetList->slotUpdateTargetList(cloud, profile);
        if (paint)
            QCoreApplication::processEvents();
    }
};

void BM_WholeFrame(benchmark::State &state)
{
    const int targets = int(state.range(0));
    Display display;
    // Full 30 s windows first.
    for (int i = 0; i < 620; ++i)
        display.show(targets);
    std::vector<double> ms, cpuMs;
    QElapsedTimer timer;
    for (auto _ : state) {
        const double cpu = threadCpuMs();
        timer.start();
        display.show(targets);
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        cpuMs.push_back(threadCpuMs() - cpu);
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
    }
    auto *range = display.window->findChild<QCustomPlot *>(QStringLiteral("widgetHistogramRange"));
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["budget_pct"] = percentile(ms, 0.99) / kCycleMs * 100.0;
    state.counters["cpu_median_ms"] = percentile(cpuMs, 0.5);
    state.counters["cpu_p99_ms"] = percentile(cpuMs, 0.99);
    state.counters["dots_per_time_plot"] = double(range->plottable(0)->interface1D()->dataCount());
    state.counters["time_plot_w"] = range->axisRect()->width();
    state.counters["time_plot_h"] = range->axisRect()->height();
}
BENCHMARK(BM_WholeFrame)->Arg(10)->Arg(100)->Iterations(400)->UseManualTime()->Unit(benchmark::kMillisecond);

// One time plot's replot alone, full window, at the window's size, in CPU time.
void BM_TimePlotReplot(benchmark::State &state)
{
    const int targets = int(state.range(0));
    Display display;
    for (int i = 0; i < 620; ++i)
        display.show(targets, false);
    QCoreApplication::processEvents();
    auto *range = display.window->findChild<QCustomPlot *>(QStringLiteral("widgetHistogramRange"));
    for (auto _ : state) {
        const double cpu = threadCpuMs();
        range->replot();
        state.SetIterationTime((threadCpuMs() - cpu) / 1000.0);
    }
    state.counters["dots"] = double(range->plottable(0)->interface1D()->dataCount());
}
BENCHMARK(BM_TimePlotReplot)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// An hour of frames at 20 frames/s on the fake clock, window hidden.
void BM_CompressedHour(benchmark::State &state)
{
    const int targets = int(state.range(0));
    for (auto _ : state) {
        Display display(false);
        auto *range = display.window->findChild<QCustomPlot *>(QStringLiteral("widgetHistogramRange"));
        auto *velocity = display.window->findChild<QCustomPlot *>(QStringLiteral("widgetHistogramVelocity"));
        const int frames = 3600 * 20;
        long firstQuarter = 0, lastQuarter = 0;
        int maxFrames = 0;
        for (int i = 0; i < frames; ++i) {
            display.show(targets, i % 20 == 0);
            const int onCurve = std::max(range->plottable(0)->interface1D()->dataCount(),
                                         velocity->plottable(0)->interface1D()->dataCount());
            maxFrames = std::max(maxFrames, targets ? onCurve / targets : 0);
            if (i == frames / 4)
                firstQuarter = residentKiB();
        }
        lastQuarter = residentKiB();
        state.counters["curve_frames_max"] = maxFrames;
        state.counters["rss_growth_KiB"] = double(lastQuarter - firstQuarter);
    }
}
BENCHMARK(BM_CompressedHour)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

// Emit in the reader's thread to the end of the main window's slot.
void BM_LiveDelay(benchmark::State &state)
{
    const int targets = int(state.range(0));
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("ports"));
    qputenv("ORQ_COMPORT_DIR", QFile::encodeName(dir.filePath(QStringLiteral("ports"))));
    SensorEmulator emulator;
    emulator.scene().setRangeLimits(0.5f, 10.0f);
    emulator.scene().setTargetCount(targets);
    SensorEmulator::Options options;
    options.portDir = dir.filePath(QStringLiteral("ports"));
    options.port = 3;
    options.baudRate = 1250000;
    options.paced = true;
    if (!emulator.start(options)) {
        state.SkipWithError("emulator did not start");
        return;
    }
    MainWindow window;
    window.resize(1920, 1080);
    window.show();
    QElapsedTimer clock;
    clock.start();
    QMutex mutex;
    std::vector<qint64> emitted;
    std::vector<double> delays;
    size_t delivered = 0;
    const qint64 kFullWindowNs = 31'000'000'000;
    bool connected = false;
    {
        serialread reader;
        QObject::connect(&reader, &serialread::signalPlotPointCloud, &reader,
                         [&](ORQ7318_PointCloud_kt, ORQ7318_RangeProfile_kt) {
                             QMutexLocker lock(&mutex);
                             emitted.push_back(clock.nsecsElapsed());
                         }, Qt::DirectConnection);
        QObject::connect(&reader, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)), &window,
                         SLOT(slotPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)));
        // Queued after the window's slot on the same thread: runs as it ends.
        QObject::connect(&reader, &serialread::signalPlotPointCloud, &window,
                         [&](ORQ7318_PointCloud_kt, ORQ7318_RangeProfile_kt) {
                             const qint64 end = clock.nsecsElapsed();
                             QMutexLocker lock(&mutex);
                             if (delivered < emitted.size()) {
                                 // Once the time plots hold their full 30 s.
                                 if (emitted[delivered] > kFullWindowNs)
                                     delays.push_back(double(end - emitted[delivered]) / 1e6);
                                 ++delivered;
                             }
                         });
        QObject::connect(&reader, &serialread::signalReportConnection, &window,
                         [&](ORQ7318_Identification_kt, ORQ7318_Result_kt code) { connected = code == 0; });
        QMetaObject::invokeMethod(&reader, "slotInitSerial", Qt::QueuedConnection,
                                  Q_ARG(QString, QStringLiteral("COM3")), Q_ARG(ORQ7318_Baudrate_kt, 1250000));
        for (auto _ : state) {
            QElapsedTimer run;
            run.start();
            while (run.elapsed() < 41000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    emulator.stop();
    if (!connected || delays.size() < 10) {
        state.SkipWithError("no frames");
        return;
    }
    state.counters["frames"] = double(delays.size());
    state.counters["delay_median_ms"] = percentile(delays, 0.5);
    state.counters["delay_p99_ms"] = percentile(delays, 0.99);
}
BENCHMARK(BM_LiveDelay)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    DialogScript dialogs; // nothing may block on a box
    return orqRunBenchmarks(argc, argv);
}
