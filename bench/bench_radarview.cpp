// Radar view timings at 1920 x 1080 against the GUI thread's budget: a
// frame (targets, composition, the label's repaint) against the 50 ms
// sensor cycle, a pan or wheel step against one 60 Hz frame (16.7 ms).
#include "labelclass.h"
#include "swplot.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Hosts the view's layout in a plain widget. setLayout moves the layout and the widgets it manages
// over to the host, which is why the label is looked up there afterwards, by object name. The
// label pointer is borrowed and must not be deleted here.
struct HostedView {
    std::unique_ptr<QWidget> host{new QWidget};
    swplot *view = new swplot;
    labelclass *label = nullptr;
    HostedView()
    {
        host->setLayout(view->layout());
        host->resize(1920, 1080);
        host->show();
        QCoreApplication::processEvents();
        label = host->findChild<labelclass *>("label");
    }
    // The destructor body runs before the members are destroyed, so the view goes first and the
    // host, with the widgets it took over, after it.
    ~HostedView() { delete view; }
};

// 100 repeatable targets: power -50 to 69, range 1.0 to 24.9, velocity -4.0 to 4.0, azimuth -60 to
// 60. Target 1 of frame 0 gets -13, 2.3, -3.3 and -49. The azimuth does not depend on the frame,
// so each target keeps its bearing while the rest changes.
QList<targetList_kt> mixedTargets(int frame)
{
    QList<targetList_kt> targets;
    for (int i = 0; i < 100; ++i) {
        const float power = float(-50 + (i * 37 + frame) % 120);
        const float range = 1.0f + float((i * 13 + frame) % 240) / 10.0f;
        const float velocity = float((i * 7 + frame) % 81 - 40) / 10.0f;
        const float azimuth = float((i * 11) % 121 - 60);
        targets << targetList_kt{power, range, velocity, azimuth, 0, 0};
    }
    return targets;
}

double residentKiB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages, taken as 4 KiB each: 2500 pages give 10000
    // KiB. A file that cannot be read gives 0.
    return fields.size() > 1 ? fields[1].toDouble() * 4.0 : 0;
}

void reportTimes(benchmark::State &state, std::vector<double> ms, double budgetMs)
{
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    // Nearest rank: 500 samples give ceil(495) - 1, so ms[494]. The list must not be empty.
    const double p99 = ms[std::min(ms.size() - 1, size_t(std::ceil(ms.size() * 0.99)) - 1)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["median_pct_of_budget"] = 100.0 * median / budgetMs;
    state.counters["p99_pct_of_budget"] = 100.0 * p99 / budgetMs;
}

void BM_FrameDrawComposeRepaint(benchmark::State &state)
{
    HostedView hosted;
    hosted.view->showGrid = true;
    hosted.view->drawGrid();
    std::vector<double> ms;
    for (auto _ : state) {
        // Each iteration starts its list afresh, so the report covers the last one; the benchmark
        // is registered with a single iteration of 500 frames.
        ms.clear();
        for (int frame = 0; frame < 500; ++frame) {
            QList<targetList_kt> targets = mixedTargets(frame);
            QElapsedTimer timer;
            timer.start();
            hosted.view->drawTargets(&targets);
            hosted.view->refreshPlot();
            hosted.label->repaint();
            ms.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    reportTimes(state, ms, 50.0);
}
BENCHMARK(BM_FrameDrawComposeRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameMemoryOver10000(benchmark::State &state)
{
    HostedView hosted;
    for (auto _ : state) {
        // Warm-up frames, so that memory taken once at the start is not counted as growth.
        for (int frame = 0; frame < 500; ++frame) {
            QList<targetList_kt> targets = mixedTargets(frame);
            hosted.view->drawTargets(&targets);
            hosted.view->refreshPlot();
        }
        const double before = residentKiB();
        for (int frame = 0; frame < 10000; ++frame) {
            QList<targetList_kt> targets = mixedTargets(frame);
            hosted.view->drawTargets(&targets);
            hosted.view->refreshPlot();
            // Paints every tenth frame, 1000 times in all.
            if (frame % 10 == 0)
                hosted.label->repaint();
        }
        // May be negative if the process gives memory back during the run.
        state.counters["rss_growth_KiB"] = residentKiB() - before;
    }
}
BENCHMARK(BM_FrameMemoryOver10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A background of four flat quadrants with some detail, 2000 x 1500.
QString makeBackground()
{
    static const QString path = QDir::tempPath() + "/orq_bench_background.png";
    QImage image(2000, 1500, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 200));
    QPainter painter(&image);
    // 40 lines, each passing through the image's centre at (1000, 750).
    for (int i = 0; i < 2000; i += 50)
        painter.drawLine(i, 0, 2000 - i, 1500);
    painter.end();
    image.save(path);
    return path;
}

void BM_PanOrWheelStep(benchmark::State &state)
{
    const bool wheel = state.range(0) == 1;
    HostedView hosted;
    // The program itself never loads a background: both cases count.
    if (state.range(1) == 1)
        hosted.view->slotSetBackgroundImage(makeBackground());
    hosted.view->showGrid = true;
    QList<targetList_kt> targets = mixedTargets(0);
    hosted.view->drawTargets(&targets);
    hosted.view->slotAddLineal();
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        // Pressed once without a release, so the moves that follow arrive as a drag with the left
        // button held.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(900, 500), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(hosted.label, &press);
        for (int step = 0; step < 200; ++step) {
            QElapsedTimer timer;
            timer.start();
            if (wheel) {
                // 120 is one wheel notch. Ten notches one way are followed by ten back, so the 200
                // steps add up to zero instead of running off to one end.
                const int delta = (step / 10) % 2 == 0 ? 120 : -120;
                QWheelEvent event(QPointF(900, 500), QPointF(900, 500), QPoint(), QPoint(0, delta),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(hosted.label, &event);
            } else {
                // Moves 3 pixels right per step, from 900 to 1017, then jumps back at every 40th
                // step; y runs from 500 to 519.
                const QPointF at(900 + (step % 40) * 3, 500 + (step % 20));
                QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(hosted.label, &move);
            }
            hosted.label->repaint();
            ms.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    reportTimes(state, ms, 1000.0 / 60.0);
}
// The first argument picks wheel or pan, the second whether a background is loaded.
BENCHMARK(BM_PanOrWheelStep)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->ArgNames({"wheel", "background"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    // Style and font are set here rather than taken from the desktop, whose settings would
    // otherwise affect the timings.
    QApplication::setFont(QFont("DejaVu Sans", 9));
    return orqRunBenchmarks(argc, argv);
}
