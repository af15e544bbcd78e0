// How long a sensor reader waits in qRecordData::saveFrame, how fast the
// recorder writes compared with the live data rate, and whether its memory
// stays flat over an hour of frames. Figures are printed as counters:
//   p50_us, p99_us, max_us   per-call latency of saveFrame (the reader's
//                            poll cycle is 50 ms; the goal is p99 <= 0.2 ms,
//                            max <= 2 ms, p99 <= 1 ms with a stalled disk)
//   refused                  frames refused because the queue was full
//   x_live                   write rate as a multiple of the live rate,
//                            1500 bytes x 20 frames/s = 30 KB/s
//   rss_growth_KiB           resident memory growth from 1/8 to all frames
#include "dialogseam.h"
#include "qrecorddata.h"
#include "recordsink.h"
#include "privatehome.h"
#include "residentmemory.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kLiveBytesPerSecond = 1500.0 * 20.0;

recHeader_t header()
{
    recHeader_t h;
    std::memset(&h, 0, sizeof h);
    h.productCode = 7318;
    h.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
    return h;
}

// Stalls one write (the `at`-th after the header) for `stallMs`.
class stallingSink : public recordSink
{
public:
    stallingSink(recordSink *inner, int at, int stallMs) : m_inner(inner), m_at(at), m_stallMs(stallMs) {}
    qint64 write(const char *data, qint64 size) override
    {
        if (m_writes++ == m_at)
            QThread::msleep(unsigned(m_stallMs));
        return m_inner->write(data, size);
    }
    bool truncate(qint64 size) override { return m_inner->truncate(size); }
    bool finish() override { return m_inner->finish(); }
    QString errorString() const override { return m_inner->errorString(); }

private:
    std::unique_ptr<recordSink> m_inner;
    int m_at;
    int m_stallMs;
    int m_writes = 0;
};

struct Run {
    std::vector<double> latencyUs;
    long refused = 0;
    double seconds = 0;
    long rssGrowthKiB = 0;
};

// Hands `frames` frames to a recorder, every `periodMs` (0: unpaced). With
// `retry`, a refused frame is offered again until the writer has room, the
// way a throughput test must.
Run record(int frames, int periodMs, int stallAt, int stallMs, bool retry)
{
    QTemporaryDir dir;
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    recordSinkWrapper wrap;
    if (stallMs > 0)
        wrap = [=](recordSink *file) { return new stallingSink(file, stallAt, stallMs); };
    Run run;
    run.latencyUs.reserve(size_t(frames));
    std::vector<char> frame(ORQ7318_FRAME_PAIR_SIZE, 'f');
    long rssEarly = 0;
    const auto start = Clock::now();
    {
        qRecordData rec(header(), nullptr, wrap);
        auto next = Clock::now();
        for (int i = 0; i < frames; ++i) {
            if (periodMs > 0) {
                next += std::chrono::milliseconds(periodMs);
                std::this_thread::sleep_until(next);
            }
            const auto t0 = Clock::now();
            bool ok = rec.saveFrame(frame.data(), ORQ7318_FRAME_PAIR_SIZE);
            const auto t1 = Clock::now();
            run.latencyUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            while (!ok && retry) {
                QThread::usleep(200);
                ok = rec.saveFrame(frame.data(), ORQ7318_FRAME_PAIR_SIZE);
            }
            if (!ok)
                ++run.refused;
            if (i == frames / 8)
                rssEarly = residentKiB();
        }
        rec.waitForWriter();
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.rssGrowthKiB = residentKiB() - rssEarly;
        rec.saveRecording(dir.filePath(QStringLiteral("bench.bin")));
    }
    return run;
}

void report(benchmark::State &state, Run &run, int frames)
{
    auto &v = run.latencyUs;
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) { return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = v.empty() ? 0.0 : v.back();
    state.counters["refused"] = double(run.refused);
    state.counters["x_live"] = double(frames - run.refused) * 1500.0 / run.seconds / kLiveBytesPerSecond;
    state.counters["rss_growth_KiB"] = double(run.rssGrowthKiB);
}

void BM_SaveFrameAt20Hz(benchmark::State &state)
{
    const int frames = int(state.range(0));
    for (auto _ : state) {
        Run run = record(frames, 50, 0, 0, false);
        report(state, run, frames);
    }
}

void BM_SaveFrameUnpaced(benchmark::State &state)
{
    const int frames = int(state.range(0));
    for (auto _ : state) {
        Run run = record(frames, 0, 0, 0, false);
        report(state, run, frames);
    }
}

// The disk stops for 500 ms one second into the recording.
void BM_SaveFrameAt20HzDiskStalled(benchmark::State &state)
{
    const int frames = int(state.range(0));
    for (auto _ : state) {
        Run run = record(frames, 50, 20, 500, false);
        report(state, run, frames);
    }
}

void BM_SaveFrameUnpacedDiskStalled(benchmark::State &state)
{
    const int frames = int(state.range(0));
    for (auto _ : state) {
        Run run = record(frames, 0, 1000, 500, false);
        report(state, run, frames);
    }
}

// Every frame offered until taken: the sustained write rate, and the memory
// over an hour of live frames (72k).
void BM_ThroughputAndMemory(benchmark::State &state)
{
    const int frames = int(state.range(0));
    for (auto _ : state) {
        Run run = record(frames, 0, 0, 0, true);
        report(state, run, frames);
    }
}

} // namespace

BENCHMARK(BM_SaveFrameAt20Hz)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFrameUnpaced)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFrameAt20HzDiskStalled)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFrameUnpacedDiskStalled)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThroughputAndMemory)->Arg(72000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    const privateHome home;
    QCoreApplication app(argc, argv);
    DialogScript noDialogs;
    return orqRunBenchmarks(argc, argv);
}
