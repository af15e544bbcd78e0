// 3-D surface view: the data rebuild of one update against the sensor's
// 50 ms cycle, one grab on Mesa's software renderer (llvmpipe, so a
// pessimistic figure), and resident memory over many updates and over views
// made and destroyed (the rows are reused; a leaked 512 x 512 row set is
// about 12 MB).
#include "plot3d.h"

#include "benchmain.h"
#include "residentmemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <vector>

namespace {

constexpr double cycleMs = 50.0;

// Fills d rows of r values each, row after row, with a repeating pattern from 0 to 89. With r =
// 256 and frame 0, row 2, column 5 lands at index 517 and holds (14 + 15) % 90 = 29.
QVector<double> syntheticMatrix(int r, int d, int frame)
{
    QVector<double> m(r * d);
    for (int i = 0; i < d; ++i)
        for (int j = 0; j < r; ++j)
            m[i * r + j] = double((i * 7 + j * 3 + frame) % 90);
    return m;
}

void BM_UpdateForced(benchmark::State &state)
{
    const int bins = int(state.range(0));
    plot3d view(bins, bins, true);
    QVector<double> fft = syntheticMatrix(bins, bins, 0);
    // A flat threshold of 40 lies inside the data's 0 to 89 range, so the matrix has cells on both
    // sides of it.
    QVector<double> thresh(bins * bins, 40.0);
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        view.slotUpdateForced(fft.data(), thresh.data());
        totalMs += t.nsecsElapsed() / 1e6;
    }
    // The counter needs its own sum because the library's time column is not readable here; a mean
    // of 5 ms would show as 10 % of the cycle.
    const double mean = totalMs / double(state.iterations());
    state.counters["ms_per_update"] = mean;
    state.counters["pct_of_50ms_cycle"] = 100.0 * mean / cycleMs;
}
BENCHMARK(BM_UpdateForced)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_GrabImageSoftware(benchmark::State &state)
{
    plot3d view(256, 128, true);
    view.resize(932, 632);
    view.show();
    // Delivers the events queued by show() before the first update and grab, as no event loop runs
    // here.
    QCoreApplication::processEvents();
    QVector<double> fft = syntheticMatrix(256, 128, 0);
    view.slotUpdateForced(fft.data(), nullptr);
    // Declared outside the loop so the last grab's size can still be reported afterwards.
    QImage image;
    for (auto _ : state) {
        view.grabImage(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("software rendering (llvmpipe)");
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
}
BENCHMARK(BM_GrabImageSoftware)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MemoryOverUpdates(benchmark::State &state)
{
    for (auto _ : state) {
        plot3d view(512, 512, false);
        QVector<double> fft = syntheticMatrix(512, 512, 0);
        // The first update comes before the baseline, so what it allocates once is not counted as
        // growth.
        view.slotUpdateForced(fft.data(), fft.data());
        const long before = residentKiB();
        // Odd passes hand over a threshold matrix and even ones a null pointer, 500 updates of
        // each kind.
        for (int k = 0; k < 1000; ++k)
            view.slotUpdateForced(fft.data(), k % 2 ? fft.data() : nullptr);
        state.counters["rss_growth_KiB_1000_updates"] = double(residentKiB() - before);
    }
}
BENCHMARK(BM_MemoryOverUpdates)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemoryOverViews(benchmark::State &state)
{
    QVector<double> fft = syntheticMatrix(512, 512, 0);
    for (auto _ : state) {
        { plot3d warm(512, 512, true); warm.slotUpdateForced(fft.data(), fft.data()); }
        // Read after one view has come and gone, which keeps one-time start-up allocations out of
        // the figure. A row set leaked by each of the 50 views would add about 600 MB.
        const long before = residentKiB();
        for (int k = 0; k < 50; ++k) {
            plot3d view(512, 512, true);
            view.slotUpdateForced(fft.data(), fft.data());
        }
        state.counters["rss_growth_KiB_50_views"] = double(residentKiB() - before);
    }
}
BENCHMARK(BM_MemoryOverViews)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must outlive the run, since the benchmarks construct their views inside it.
    QApplication app(argc, argv);
    return orqRunBenchmarks(argc, argv);
}
