// The camera pane on the thread that saves sensor frames, with a network
// camera on the loopback RTSP server (H.264). Counters:
//   p50_ms, p99_ms        one myCamera::slotEncode call on the calling thread
//                         (BM_PaneEncode) or one reader cycle's work: saving
//                         the frame and, with the pane, encoding its picture
//                         (BM_ReaderCycle)
//   p99_vs_cycle_pct      p99 relative to the 50 ms sensor cycle (goal for
//                         slotEncode: p99 at most 10 ms, 20 %)
//   cycle_p50_ms, cycle_p99_ms   the reader loop's whole cycle at 20 frames/s
//                         (BM_ReaderCycle; 50 ms when the work fits)
// Run: bench_camerapane --benchmark_filter=PaneEncode
#include "benchmain.h"
#include "fakecameras.h"
#include "ffmpegpicture.h"
#include "mycamera.h"
#include "networkcamera.h"
#include "networkcameratestsupport.h"
#include "privatehome.h"
#include "qrecorddata.h"
#include "recheader.h"
#include "rtspemulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double cycleMs = 50.0;
constexpr uint payload = 1492;

double percentile(std::vector<double> values, double part)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(part * double(values.size())))];
}

// A pane showing the loopback stream of that size; null when it never shows.
struct ConnectedPane {
    ConnectedPane(int width, int height)
    {
        server.setPictureRate(rtsptest::testRate);
        server.setPictureSize(QSize(width, height));
        if (!server.start())
            return;
        pane = std::make_unique<myCamera>(nullptr);
        pane->resize(640, 480);
        pane->show();
        networkcameratest::countStreams(*pane->networkSource());
        const QString url = server.url(QStringLiteral("/h264"));
        if (!pane->connectNetworkCamera(url) && !pane->connectNetworkCamera(url))
            return;
        ok = networkcameratest::waitFor(
            [this] { return !pane->networkSource()->pictureWidget()->currentImage().isNull(); });
    }
    ~ConnectedPane()
    {
        if (pane)
            pane->slotStopEncoder(QString());
    }
    fakecameras::Directory directory {QList<cameraDeviceInfo>{}};
    RtspEmulator server;
    std::unique_ptr<myCamera> pane;
    bool ok = false;
};

// Runs `work` on a thread of its own at most `count` times, every 50 ms;
// collects the work's times and the cycles' times (ms).
void runCycles(int count, const std::function<void()> &work, std::vector<double> &workMs,
               std::vector<double> &cycles)
{
    QThread *reader = QThread::create([&] {
        QElapsedTimer clock;
        clock.start();
        qint64 previous = -1;
        for (int i = 0; i < count; ++i) {
            const qint64 due = qint64(i * cycleMs);
            while (clock.elapsed() < due)
                QThread::msleep(1);
            const qint64 start = clock.nsecsElapsed();
            if (previous >= 0)
                cycles.push_back(double(start - previous) / 1e6);
            previous = start;
            work();
            workMs.push_back(double(clock.nsecsElapsed() - start) / 1e6);
        }
    });
    reader->start();
    while (!reader->wait(10))
        QCoreApplication::processEvents();
    delete reader;
}

void report(benchmark::State &state, const std::vector<double> &ms)
{
    state.counters["p50_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["p99_vs_cycle_pct"] = 100.0 * percentile(ms, 0.99) / cycleMs;
}

void BM_PaneEncode(benchmark::State &state)
{
    ConnectedPane source(int(state.range(0)), int(state.range(1)));
    if (!source.ok) {
        state.SkipWithError("the loopback stream did not show");
        return;
    }
    std::vector<double> ms, cycles;
    for (auto _ : state)
        runCycles(200, [&source] { source.pane->slotEncode(); }, ms, cycles);
    report(state, ms);
}
BENCHMARK(BM_PaneEncode)->Args({640, 480})->Args({1280, 720})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 20 frames/s reader that saves every frame; range(0): 1 with the pane.
void BM_ReaderCycle(benchmark::State &state)
{
    privateHome home;
    std::unique_ptr<ConnectedPane> source;
    if (state.range(0)) {
        source = std::make_unique<ConnectedPane>(640, 480);
        if (!source->ok) {
            state.SkipWithError("the loopback stream did not show");
            return;
        }
    }
    recHeader_t header;
    std::memset(&header, 0, sizeof header);
    header.payloadLength = payload;
    std::vector<double> ms, cycles;
    QTemporaryDir out;
    {
        qRecordData recorder(header, source ? source->pane.get() : nullptr);
        const QByteArray frame(int(payload), '\x5a');
        for (auto _ : state)
            runCycles(200, [&] { recorder.saveFrame(frame.constData(), payload); }, ms, cycles);
        // Recording and video go with the folder.
        recorder.renameRecording(out.path(), QStringLiteral("bench.bin"));
    }
    report(state, ms);
    state.counters["cycle_p50_ms"] = percentile(cycles, 0.5);
    state.counters["cycle_p99_ms"] = percentile(cycles, 0.99);
}
BENCHMARK(BM_ReaderCycle)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orqShowOnlyWarnings(); // the stream's debug lines would drown the figures
    return orqRunBenchmarks(argc, argv);
}
