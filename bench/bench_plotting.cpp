// Plotting widget timings at the range-profile window's size (839 x 491),
// offscreen. Redraws count against the sensor's 50 ms cycle; appends are
// given per point, trims included.
#include "plottingwidget.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <qwt_plot.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const double sensorCycleMs = 50.0;

struct HostedPlot {
    std::unique_ptr<plottingWidget> widget;
    explicit HostedPlot(int rows = 1, int cols = 1)
        : widget(new plottingWidget(rows, cols))
    {
        widget->resize(839, 491);
        widget->show();
        QCoreApplication::processEvents();
    }
    QwtPlot *plot() const { return widget->plots[0]; }
    // replot only invalidates the canvas; painting it is what the user waits for.
    void replotAndPaint() const
    {
        widget->replot(1, 1);
        plot()->canvas()->repaint();
    }
};

void reportAgainst(benchmark::State &state, std::vector<double> ms, double budgetMs)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double share) { return ms[std::min(ms.size() - 1, size_t(share * ms.size()))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["median_pct_of_budget"] = 100.0 * at(0.5) / budgetMs;
    state.counters["p99_pct_of_budget"] = 100.0 * at(0.99) / budgetMs;
}

QVector<double> profile(int n, int frame)
{
    QVector<double> y(n);
    for (int i = 0; i < n; ++i)
        y[i] = -80.0 + 40.0 * std::sin(i / 9.0 + frame * 0.1) + (i * 37 + frame) % 11;
    return y;
}

QVector<double> ramp(int n)
{
    QVector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = i;
    return x;
}

// A new profile, replot, paint: 256 points is the range-profile window's
// path; 20000 antialiased points with point filtering off the worst case.
void BM_ReplotGraph(benchmark::State &state)
{
    const int points = int(state.range(0));
    HostedPlot hosted;
    hosted.widget->addGraph(1, 1, "rangeProfile", Qt::blue);
    const QVector<double> x = ramp(points);
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        const QVector<double> y = profile(points, frame++);
        QElapsedTimer timer;
        timer.start();
        hosted.widget->addData(1, 1, "rangeProfile", x, y);
        hosted.replotAndPaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    reportAgainst(state, ms, sensorCycleMs);
}
BENCHMARK(BM_ReplotGraph)->Arg(256)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplotGraph)->Arg(20000)->Iterations(30)->Unit(benchmark::kMillisecond);

// 256 points one by one, each call taking the lock once.
void BM_SinglePointAdds256(benchmark::State &state)
{
    plottingWidget widget(1, 1);
    widget.addGraph(1, 1, "g");
    for (auto _ : state) {
        for (int i = 0; i < 256; ++i)
            widget.addData(1, 1, "g", double(i), double(i), i == 0);
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_SinglePointAdds256)->Unit(benchmark::kMicrosecond);

// Appending to a full buffer of the default limit, amortised over the
// half-limit trims.
void BM_AppendToFullBuffer(benchmark::State &state)
{
    plottingWidget widget(1, 1);
    widget.addGraph(1, 1, "g");
    widget.addData(1, 1, "g", ramp(20000), ramp(20000));
    double x = 20000;
    for (auto _ : state) {
        widget.addData(1, 1, "g", x, x, false);
        x += 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendToFullBuffer)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    return orqRunBenchmarks(argc, argv);
}
