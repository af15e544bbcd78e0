// What the companion video costs the thread that saves sensor frames.
// Figures are printed as counters:
//   p50_ms, p99_ms, max_ms   per-call time of encodeImage for camera pictures
//                            of the given size (the call runs inside the 50 ms
//                            sensor cycle; the goal is p99 <= 10 ms at 1080p)
//   p99_cycle_pct            p99 as a share of the 50 ms cycle
//   x_25fps                  unpaced encoding rate as a multiple of the
//                            video's 25 frames/s (goal: at least 10x)
//   stop_ms                  stopEncoding of a 15,000-frame (ten-minute)
//                            video, trailer and move to the target included
//   video_MiB                size of that video
//   rss_growth_KiB           resident memory growth from 1/8 to all frames
#include "qvideoencoder.h"
#include "residentmemory.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kCycleMs = 50.0;
constexpr int kTenMinutes = 15000;

// A few pictures that differ like camera frames do: a moving gradient with
// fine detail, so the encoder has real work for every frame.
std::vector<QImage> cameraPictures(const QSize &size)
{
    std::vector<QImage> pictures;
    for (int k = 0; k < 8; ++k) {
        QImage image(size, QImage::Format_RGB888);
        for (int y = 0; y < size.height(); ++y) {
            uchar *line = image.scanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                line[3 * x] = uchar(x + 9 * k);
                line[3 * x + 1] = uchar(y * 3 + ((x * 7 + y * 13 + k) % 17) * 4);
                line[3 * x + 2] = uchar((x ^ y) + 5 * k);
            }
        }
        pictures.push_back(image);
    }
    return pictures;
}

double elapsedMs(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

QSize sizeArg(const benchmark::State &state)
{
    return QSize(int(state.range(0)), int(state.range(1)));
}

void BM_EncodeImageLatency(benchmark::State &state)
{
    const std::vector<QImage> pictures = cameraPictures(sizeArg(state));
    QTemporaryDir dir;
    qVideoEncoder encoder(nullptr, 640, 480);
    std::vector<double> ms;
    size_t i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        encoder.encodeImage(pictures[i++ % pictures.size()]);
        ms.push_back(elapsedMs(start));
    }
    encoder.stopEncoding(QString());
    std::sort(ms.begin(), ms.end());
    auto at = [&ms](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
    state.counters["p99_cycle_pct"] = 100.0 * at(0.99) / kCycleMs;
}

void BM_EncodeThroughput(benchmark::State &state)
{
    const std::vector<QImage> pictures = cameraPictures(sizeArg(state));
    const int frames = int(state.range(2));
    for (auto _ : state) {
        qVideoEncoder encoder(nullptr, 640, 480);
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i)
            encoder.encodeImage(pictures[size_t(i) % pictures.size()]);
        const double seconds = elapsedMs(start) / 1000.0;
        encoder.stopEncoding(QString());
        state.counters["x_25fps"] = double(frames) / seconds / 25.0;
    }
}

// Folder for the target of arg 1: $ORQ_BENCH_TARGET_DIR, else /dev/shm,
// else the working directory.
QString otherTargetFolder()
{
    const QString chosen = qEnvironmentVariable("ORQ_BENCH_TARGET_DIR");
    if (!chosen.isEmpty())
        return chosen;
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::currentPath();
}

bool sameFileSystem(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev;
}

// 15,000 frames, then the timed stop with the move to the target: beside
// the temporary file (arg 0, a rename) or in another folder (arg 1; when
// that is another file system, counter copied = 1, the move is a copy).
void BM_StopTenMinuteVideo(benchmark::State &state)
{
    const std::vector<QImage> pictures = cameraPictures(QSize(640, 360));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir targetDir((state.range(0) == 0 ? QDir::tempPath() : otherTargetFolder())
                                + QStringLiteral("/videoXXXXXX"));
        const QString target = targetDir.filePath("run.avi");
        qVideoEncoder encoder(nullptr, 640, 480);
        long rssEighth = 0;
        for (int i = 0; i < kTenMinutes; ++i) {
            encoder.encodeImage(pictures[size_t(i) % pictures.size()]);
            if (i + 1 == kTenMinutes / 8)
                rssEighth = residentKiB();
        }
        const long rssAll = residentKiB();
        state.ResumeTiming();
        const auto start = Clock::now();
        encoder.stopEncoding(target);
        state.counters["stop_ms"] = elapsedMs(start);
        state.PauseTiming();
        state.counters["video_MiB"] = double(QFileInfo(target).size()) / (1024.0 * 1024.0);
        state.counters["rss_growth_KiB"] = double(rssAll - rssEighth);
        state.counters["copied"] = sameFileSystem(QDir::tempPath(), targetDir.path()) ? 0 : 1;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_EncodeImageLatency)->Args({640, 480})->Args({1920, 1080})->Iterations(2000)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeThroughput)->Args({640, 480, 2000})->Args({1920, 1080, 2000})->Iterations(1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StopTenMinuteVideo)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The output description FFmpeg prints at every start is noise here.
    av_log_set_level(AV_LOG_ERROR);
    // Temporary videos go to a folder of the benchmark's own.
    QTemporaryDir tmp;
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    QCoreApplication app(argc, argv);
    return orqRunBenchmarks(argc, argv);
}
