// Plotting widget timings at the range-profile window's size (839 x 491),
// offscreen. Redraws count against the sensor's 50 ms cycle; appends are
// given per point, trims included.
#include "plottingwidget.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <qwt_plot.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const double sensorCycleMs = 50.0;
// One frame of a 60 Hz screen, about 16.7 ms; clicks and mouse moves are held against it, redraws
// against the sensor cycle.
const double screenFrameMs = 1000.0 / 60.0;

// Owns a shown widget of 839 x 491. The pending show and resize events are processed in the
// constructor, so that they are not charged to the first timed frame.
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
        // repaint() paints before it returns, while update() would leave the paint to the event
        // loop, outside the caller's timer.
        plot()->canvas()->repaint();
    }
};

// Takes the samples by value, so sorting leaves the caller's order alone. There must be at least
// one sample, as size() - 1 is unsigned and wraps at zero.
void reportAgainst(benchmark::State &state, std::vector<double> ms, double budgetMs)
{
    std::sort(ms.begin(), ms.end());
    // The index is the share of the count, rounded down and held to the last sample. With 500
    // samples p99 is ms[495], which leaves four above it; with 30 it is ms[29], simply the slowest
    // frame.
    const auto at = [&](double share) { return ms[std::min(ms.size() - 1, size_t(share * ms.size()))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["median_pct_of_budget"] = 100.0 * at(0.5) / budgetMs;
    state.counters["p99_pct_of_budget"] = 100.0 * at(0.99) / budgetMs;
}

// A sine between -120 and -40 plus a whole-number jitter of 0 to 10, so values stay within -120
// and -30. The frame number shifts both, so successive frames differ, yet each run gets the same
// data.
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

// Per frame: new data made outside the clock, then the slot that takes it,
// the replot and the paint timed against the sensor cycle.
template <class Make, class Feed>
void timedFrames(benchmark::State &state, const HostedPlot &hosted, Make make, Feed feed)
{
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        // The data is made before the timer starts, so the counters leave it out. The benchmark
        // library's own time per iteration still includes it.
        const auto data = make(frame++);
        QElapsedTimer timer;
        timer.start();
        feed(data);
        hosted.replotAndPaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    reportAgainst(state, ms, sensorCycleMs);
}

// A new profile, replot, paint: 256 points is the range-profile window's
// path; 20000 antialiased points with point filtering off the worst case.
void BM_ReplotGraph(benchmark::State &state)
{
    const int points = int(state.range(0));
    HostedPlot hosted;
    hosted.widget->addGraph(1, 1, "rangeProfile", Qt::blue);
    const QVector<double> x = ramp(points);
    // The lambdas capture locals by reference, which holds because timedFrames runs them all
    // before it returns.
    timedFrames(
        state, hosted, [&](int frame) { return profile(points, frame); },
        [&](const QVector<double> &y) { hosted.widget->addData(1, 1, "rangeProfile", x, y); });
}
BENCHMARK(BM_ReplotGraph)->Arg(256)->Iterations(500)->Unit(benchmark::kMillisecond);
// With only 30 frames, p99 is the slowest one.
BENCHMARK(BM_ReplotGraph)->Arg(20000)->Iterations(30)->Unit(benchmark::kMillisecond);

// 256 points one by one, each call taking the lock once.
void BM_SinglePointAdds256(benchmark::State &state)
{
    // This widget is not shown and nothing here asks for a replot or paint, so the figure is that
    // of the addData calls.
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
    // The ramp ends at x = 19999, so the appended points carry on from there in ascending order.
    double x = 20000;
    for (auto _ : state) {
        widget.addData(1, 1, "g", x, x, false);
        x += 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendToFullBuffer)->Unit(benchmark::kNanosecond);

// sendEvent calls the handlers directly and returns when they are done, so a caller's timer covers
// the whole click. The release carries no held buttons, as Qt reports the state after the event.
void sendPress(QWidget *canvas, QPoint at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &release);
}

// Clicks spread over the canvas, each timed with what follows it.
template <class AfterClick>
std::vector<double> timedClicks(benchmark::State &state, QWidget *canvas, Qt::MouseButton button,
                                AfterClick afterClick)
{
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        // x runs over 50 to 649 and y over 40 to 339, inside the window. Click 1 lands on (87,
        // 51), click 2 on (124, 62). As 37 and 600 share no factor, x repeats only after 600
        // clicks.
        const QPoint at(50 + (i * 37) % 600, 40 + (i * 11) % 300);
        ++i;
        QElapsedTimer timer;
        timer.start();
        sendPress(canvas, at, button);
        afterClick();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return ms;
}

// A left click that searches the nearest point of four 20000-point graphs.
void BM_NearestPointClick(benchmark::State &state)
{
    HostedPlot hosted;
    for (int g = 0; g < 4; ++g) {
        const QString name = QString("g%1").arg(g);
        hosted.widget->addGraph(1, 1, name);
        hosted.widget->addData(1, 1, name, ramp(20000), profile(20000, g));
    }
    hosted.widget->setXyGraphPointByMouseClickEnable(1, 1, true);
    // Paints the new graphs once beforehand, so the first click does not pay for them.
    hosted.replotAndPaint();
    // Nothing follows the click here, so only the handling of press and release is timed.
    reportAgainst(state, timedClicks(state, hosted.plot()->canvas(), Qt::LeftButton, [] {}), screenFrameMs);
}
BENCHMARK(BM_NearestPointClick)->Iterations(200)->Unit(benchmark::kMillisecond);

// One measurement click: two appends, three texts and the replot, painted.
void BM_MeasurementClick(benchmark::State &state)
{
    HostedPlot hosted;
    hosted.widget->addGraph(1, 1, "rangeProfile", Qt::blue);
    hosted.widget->addData(1, 1, "rangeProfile", ramp(256), profile(256, 0));
    hosted.replotAndPaint();
    QWidget *canvas = hosted.plot()->canvas();
    // The key is sent once before the loop, so its handling is in none of the click timings.
    QKeyEvent less(QEvent::KeyPress, Qt::Key_Less, Qt::NoModifier, "<");
    QCoreApplication::sendEvent(canvas, &less);
    reportAgainst(state, timedClicks(state, canvas, Qt::RightButton, [canvas] { canvas->repaint(); }),
                  screenFrameMs);
}
BENCHMARK(BM_MeasurementClick)->Iterations(300)->Unit(benchmark::kMillisecond);

// What one mouse move over a canvas costs the widget (the position signal).
void BM_MouseMoveEvent(benchmark::State &state)
{
    HostedPlot hosted;
    QWidget *canvas = hosted.plot()->canvas();
    int i = 0;
    // One timer spans the whole loop and the total is divided by the iterations, which keeps the
    // timer's own cost out of each event. The result is a mean, without percentiles, and includes
    // building the event.
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        const QPoint at(50 + (i * 7) % 600, 40 + (i * 3) % 300);
        ++i;
        // A move has no button that caused it, hence NoButton; the second argument says that the
        // left button is held, so this is a drag.
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
    }
    const double perEventMs = timer.nsecsElapsed() / 1e6 / double(state.iterations());
    state.counters["per_event_us"] = perEventMs * 1e3;
    state.counters["pct_of_frame_per_event"] = 100.0 * perEventMs / screenFrameMs;
}
BENCHMARK(BM_MouseMoveEvent)->Unit(benchmark::kMicrosecond);

// Fills the matrix row by row: row r, column c sits at r * side + c, so with side 512 row 1 starts
// at index 512. Values stay within -1 and 1, and frame shifts the pattern along the rows.
spectroData_t squareMatrix(int side, int frame)
{
    spectroData_t data;
    data.values.resize(side * side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            data.values[r * side + c] = std::sin((r + frame) / 17.0) * std::cos(c / 23.0);
    data.numColumns = side;
    data.xMax = side;
    data.yMax = side;
    return data;
}

// A 512 x 512 matrix: rendered anew after each new matrix, or repainted
// from the paint cache.
void BM_Spectrogram512(benchmark::State &state)
{
    const bool newMatrix = state.range(0) == 1;
    HostedPlot hosted;
    hosted.widget->addSpectrogram(1, 1, "sp", colorMapJet);
    hosted.widget->setXYAxisScale(1, 1, fixedAxis, fixedAxis, 0, 512, 0, 512);
    // The first matrix is set and painted before timing, so the case without new matrices does not
    // start with a first rendering.
    hosted.widget->setSpectrogram(1, 1, "sp", squareMatrix(512, 0));
    hosted.replotAndPaint();
    std::vector<spectroData_t> matrices;
    // Built ahead, as filling 262144 values would otherwise count as drawing time. The loop cycles
    // through the four, so each matrix differs from the one before.
    for (int f = 0; f < 4; ++f)
        matrices.push_back(squareMatrix(512, f * 40));
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (newMatrix)
            hosted.widget->setSpectrogram(1, 1, "sp", matrices[size_t(frame++ % 4)]);
        hosted.replotAndPaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    reportAgainst(state, ms, sensorCycleMs);
}
BENCHMARK(BM_Spectrogram512)->Arg(1)->Arg(0)->ArgName("new_matrix")->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_Replot100HistogramBars(benchmark::State &state)
{
    HostedPlot hosted;
    hosted.widget->addHistogram(1, 1, "h", Qt::blue);
    QVector<double> low(100), high(100);
    // Bar i spans i to i + 1, so neighbours touch without a gap. The heights from profile() are
    // all negative.
    for (int i = 0; i < 100; ++i) {
        low[i] = i;
        high[i] = i + 1;
    }
    timedFrames(
        state, hosted, [](int frame) { return profile(100, frame); },
        [&](const QVector<double> &heights) { hosted.widget->addDataHist(1, 1, "h", low, high, heights); });
}
BENCHMARK(BM_Replot100HistogramBars)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_Replot1000ScatterSymbols(benchmark::State &state)
{
    HostedPlot hosted;
    hosted.widget->addScatter(1, 1, "s", Qt::black, Qt::red);
    const QVector<double> x = ramp(1000);
    timedFrames(
        state, hosted, [](int frame) { return profile(1000, frame); },
        [&](const QVector<double> &y) { hosted.widget->addData(1, 1, "s", x, y); });
}
BENCHMARK(BM_Replot1000ScatterSymbols)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    // A value from the caller's environment is kept, so the benchmarks can also run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A fixed style keeps the desktop's own one from changing the timings.
    QApplication::setStyle("Fusion");
    return orqRunBenchmarks(argc, argv);
}
