// Playback of a generated 1 GiB recording (about 716k frames, 10 hours at
// the live 20 frames/s). Figures, each with its goal:
//   BM_Load                  seconds for the engine's whole load, warm cache
//                            (goal <= 3 s; x_goal = 3 s / measured)
//   BM_RandomGetFrame        p50_us, p99_us, max_us of getFrame on random
//                            frames (goal p99 <= 1000 us)
//   BM_NextFrameRate         frames_per_s through slotNextFrame with no
//                            receivers; x_live = that / 20 frames/s
//                            (goal >= 20,000 frames/s, x_live >= 1000)
//   BM_ResidentMemory        rss_growth_KiB from 1/8 to all of 72k frames
//                            (goal: flat)
#include "dialogseam.h"
#include "playbackthread.h"
#include "qplaybackdata.h"
#include "recfileheader.h"
#include "privatehome.h"
#include "residentmemory.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr qint64 kRecordLength = ORQ7318_FRAME_PAIR_SIZE + recfile::StampSize;
constexpr qint64 kRecords = (qint64(1) << 30) / kRecordLength;
constexpr double kLiveFramesPerSecond = 20.0;

QTemporaryDir *workDir = nullptr;

// The recording, written once per run.
QString recording()
{
    static const QString path = [] {
        const QString p = workDir->filePath(QStringLiteral("hour10.bin"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(p));
        recHeader_t h;
        std::memset(&h, 0, sizeof h);
        h.productCode = 7318;
        h.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
        file.write(recfile::writeHeader(h));
        const qint64 perChunk = 1000;
        QByteArray chunk(int(perChunk * kRecordLength), 'f');
        for (qint64 k = 0; k < kRecords; k += perChunk) {
            const qint64 n = std::min(perChunk, kRecords - k);
            for (qint64 i = 0; i < n; ++i)
                qToLittleEndian<qint64>(1700000000000 + (k + i) * 50, chunk.data() + i * kRecordLength);
            file.write(chunk.constData(), n * kRecordLength);
        }
        return p;
    }();
    return path;
}

void BM_Load(benchmark::State &state)
{
    const QString path = recording();
    for (auto _ : state) {
        playbackThread engine(nullptr);
        const auto t0 = Clock::now();
        engine.slotLoadFile(path);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        state.counters["frames"] = engine.recordingReader()->getNumberOfFrames();
        state.counters["x_goal"] = 3.0 / seconds;
    }
}

void BM_RandomGetFrame(benchmark::State &state)
{
    qPlaybackData reader(nullptr);
    reader.chooseAndLoadFile(recording());
    const int frames = reader.getNumberOfFrames();
    std::mt19937 random(7318);
    std::uniform_int_distribution<int> pick(1, frames);
    std::vector<char> buffer(ORQ7318_FRAME_PAIR_SIZE);
    std::vector<double> us;
    const int calls = int(state.range(0));
    us.reserve(size_t(calls));
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i) {
            uint size = ORQ7318_FRAME_PAIR_SIZE;
            const uint n = uint(pick(random));
            const auto t0 = Clock::now();
            benchmark::DoNotOptimize(reader.getFrame(n, buffer.data(), &size, true));
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    }
    std::sort(us.begin(), us.end());
    auto at = [&us](double q) { return us[std::min(us.size() - 1, size_t(q * double(us.size())))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
}

void BM_NextFrameRate(benchmark::State &state)
{
    playbackThread engine(nullptr);
    engine.slotSetAutoRewind(true);
    engine.slotLoadFile(recording());
    const int steps = int(state.range(0));
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < steps; ++i)
            engine.slotNextFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["frames_per_s"] = steps / seconds;
        state.counters["x_live"] = steps / seconds / kLiveFramesPerSecond;
    }
}

void BM_ResidentMemory(benchmark::State &state)
{
    playbackThread engine(nullptr);
    engine.slotLoadFile(recording());
    const int steps = int(state.range(0));
    for (auto _ : state) {
        long early = 0;
        for (int i = 0; i < steps; ++i) {
            engine.slotNextFrame();
            if (i == steps / 8)
                early = residentKiB();
        }
        state.counters["rss_growth_KiB"] = double(residentKiB() - early);
    }
}

} // namespace

BENCHMARK(BM_Load)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomGetFrame)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextFrameRate)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResidentMemory)->Arg(72000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    const privateHome home;
    QCoreApplication app(argc, argv);
    DialogScript noDialogs;
    QTemporaryDir work;
    workDir = &work;
    const int result = orqRunBenchmarks(argc, argv);
    workDir = nullptr;
    return result;
}
