// The network camera's way from the loopback RTSP server (H.264, 25
// pictures/s, production limits) to the screen. Each run ends after 300
// pictures or 30 s. Counters:
//   p50_ms, p99_ms        server push to the end of the capture that decoded
//                         the picture (BM_Decode) or to the picture's copy in
//                         the widget (BM_ToPicture)
//   p50_intervals         p50 relative to the 40 ms picture interval (goal:
//                         within two)
//   capture_cpu_ms        CPU time of the capturing thread per picture
//   capture_vs_interval_pct   the same relative to the 40 ms interval
//   lock_wait_p50_us, lock_wait_p99_us, lock_wait_max_us   how long the GUI
//                         thread waits for the stream's lock per 30 ms tick
//   open_ms, pause_ms     openStream's time beside its 500 ms pause (BM_Open)
//   convert_ms            one picture's YUV 4:2:0 to RGB24 conversion (BM_Convert)
// Run: bench_rtsp --benchmark_filter=Decode
#include "benchmain.h"
#include "ffmpegnetworkcamera.h"
#include "ffmpegpicture.h"
#include "rtspemulator.h"
#include "rtsptestsupport.h"
#include "stampedpicture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int pictureLimit = 300;
constexpr qint64 timeLimitMs = 30000;
constexpr double intervalMs = 40.0;

double percentile(std::vector<double> values, double part)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(part * double(values.size())))];
}

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QSize sizeOf(const benchmark::State &state)
{
    return QSize(int(state.range(0)), int(state.range(1)));
}

bool startServer(RtspEmulator &server, benchmark::State &state)
{
    server.setPictureSize(sizeOf(state));
    if (!server.start()) {
        state.SkipWithError("server did not start");
        return false;
    }
    return true;
}

void latencyCounters(benchmark::State &state, const std::vector<double> &latencies)
{
    state.counters["p50_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["p50_intervals"] = percentile(latencies, 0.5) / intervalMs;
    state.counters["pictures"] = double(latencies.size());
}

double steadyNowNs()
{
    return double(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Server push to now, in ms; negative when the push is no longer known.
double sincePushMs(const RtspEmulator &server, int index)
{
    const qint64 pushed = server.pushTime(quint32(index));
    return pushed < 0 ? -1.0 : (steadyNowNs() - double(pushed)) / 1e6;
}

// Captures as fast as pictures come, in this thread.
void BM_Decode(benchmark::State &state)
{
    RtspEmulator server;
    if (!startServer(server, state))
        return;
    for (auto _ : state) {
        ffmpegNetworkCamera stream;
        if (!rtsptest::open(stream, server.url(QStringLiteral("/h264")))) {
            state.SkipWithError("open failed");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        std::vector<double> latencies;
        double cpu = 0;
        int last = -1;
        while (int(latencies.size()) < pictureLimit && clock.elapsed() < timeLimitMs) {
            const double before = threadCpuMs();
            if (!stream.captureFrame())
                break;
            cpu += threadCpuMs() - before;
            const int index = rtsptest::stamp(stream);
            if (index <= last)
                continue;
            last = index;
            const double latency = sincePushMs(server, index);
            if (latency >= 0)
                latencies.push_back(latency);
        }
        latencyCounters(state, latencies);
        const double perPicture = latencies.empty() ? 0 : cpu / double(latencies.size());
        state.counters["capture_cpu_ms"] = perPicture;
        state.counters["capture_vs_interval_pct"] = 100.0 * perPicture / intervalMs;
    }
}
BENCHMARK(BM_Decode)->Args({640, 480})->Args({1280, 720})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worker's way: captures every 30 ms on a thread of its own, the picture
// refreshes every 30 ms in this (GUI) thread; a 1 ms probe notes when each
// picture reaches the widget's copy, and a 30 ms probe how long the GUI
// thread waits for the stream's lock.
void BM_ToPicture(benchmark::State &state)
{
    RtspEmulator server;
    if (!startServer(server, state))
        return;
    for (auto _ : state) {
        auto *stream = new ffmpegNetworkCamera;
        if (!rtsptest::open(*stream, server.url(QStringLiteral("/h264")))) {
            state.SkipWithError("open failed");
            delete stream;
            return;
        }
        ffmpegPicture picture(nullptr, 640, 480);
        picture.resize(640, 480);
        picture.show();
        picture.setCamera(stream);

        std::atomic<bool> quit {false};
        std::atomic<int> pictures {0};
        std::atomic<double> cpu {0};
        QThread *worker = QThread::create([&] {
            while (!quit) {
                const double before = threadCpuMs();
                if (!stream->captureFrame())
                    return;
                cpu = cpu + (threadCpuMs() - before);
                QThread::msleep(30);
            }
        });
        worker->start();

        std::vector<double> latencies;
        std::vector<double> lockWaits;
        int last = -1;
        QEventLoop loop;
        QTimer probe;
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const QImage image = picture.currentImage();
            if (image.isNull())
                return;
            const int index = stampedpicture::readRgb24(image.constBits(), image.width(), image.height(),
                                                        image.bytesPerLine());
            if (index <= last)
                return;
            last = index;
            ++pictures;
            const double latency = sincePushMs(server, index);
            if (latency >= 0)
                latencies.push_back(latency);
            if (int(latencies.size()) >= pictureLimit)
                loop.quit();
        });
        QTimer lockProbe;
        lockProbe.setInterval(30);
        QObject::connect(&lockProbe, &QTimer::timeout, [&] {
            QElapsedTimer wait;
            wait.start();
            stream->streamMutex.lock();
            lockWaits.push_back(double(wait.nsecsElapsed()) / 1e3);
            stream->streamMutex.unlock();
        });
        QTimer::singleShot(int(timeLimitMs), &loop, &QEventLoop::quit);
        probe.start();
        lockProbe.start();
        loop.exec();
        probe.stop();
        lockProbe.stop();

        quit = true;
        worker->wait();
        delete worker;
        picture.setCamera(nullptr);
        delete stream;

        latencyCounters(state, latencies);
        const double perPicture = pictures ? cpu / double(pictures) : 0;
        state.counters["capture_cpu_ms"] = perPicture;
        state.counters["capture_vs_interval_pct"] = 100.0 * perPicture / intervalMs;
        state.counters["lock_wait_p50_us"] = percentile(lockWaits, 0.5);
        state.counters["lock_wait_p99_us"] = percentile(lockWaits, 0.99);
        state.counters["lock_wait_max_us"] = percentile(lockWaits, 1.0);
    }
}
BENCHMARK(BM_ToPicture)
    ->Args({640, 480})
    ->Args({1280, 720})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Open(benchmark::State &state)
{
    RtspEmulator server;
    if (!startServer(server, state))
        return;
    std::vector<double> opens;
    for (auto _ : state) {
        ffmpegNetworkCamera stream;
        QElapsedTimer timer;
        timer.start();
        if (!stream.openStream(server.url(QStringLiteral("/h264")))) {
            state.SkipWithError("open failed");
            return;
        }
        opens.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["open_ms"] = percentile(opens, 0.5);
    state.counters["pause_ms"] = ffmpegNetworkCamera().openPauseMs;
}
BENCHMARK(BM_Open)->Args({640, 480})->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The capture's conversion alone, with its converter and flags.
void BM_Convert(benchmark::State &state)
{
    const QSize size = sizeOf(state);
    const int w = size.width();
    const int h = size.height();
    std::vector<uint8_t> yuv(size_t(w * h * 3 / 2), 128);
    std::vector<uint8_t> rgb(size_t(av_image_get_buffer_size(AV_PIX_FMT_RGB24, w, h, 32)));
    const uint8_t *source[4] = {yuv.data(), yuv.data() + w * h, yuv.data() + w * h * 5 / 4, nullptr};
    const int sourceLines[4] = {w, w / 2, w / 2, 0};
    uint8_t *target[4] = {};
    int targetLines[4] = {};
    av_image_fill_arrays(target, targetLines, rgb.data(), AV_PIX_FMT_RGB24, w, h, 32);
    SwsContext *context = nullptr;
    int pictures = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        context = sws_getCachedContext(context, w, h, AV_PIX_FMT_YUV420P, w, h, AV_PIX_FMT_RGB24, SWS_BICUBIC,
                                       nullptr, nullptr, nullptr);
        sws_scale(context, source, sourceLines, 0, h, target, targetLines);
        benchmark::DoNotOptimize(rgb.data());
        ++pictures;
    }
    sws_freeContext(context);
    state.counters["convert_ms"] = pictures ? double(timer.nsecsElapsed()) / 1e6 / pictures : 0;
}
BENCHMARK(BM_Convert)->Args({640, 480})->Args({1280, 720})->Args({720, 576})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orqShowOnlyWarnings(); // the stream's debug lines would drown the figures
    return orqRunBenchmarks(argc, argv);
}
