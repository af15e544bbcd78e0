// What the stream tests and benchmarks share: short limits, reading a
// picture's stamp, a capture loop on a thread of its own (as the worker captures)
// and a log of the debug lines.
#ifndef QUORVISTA_RTSPTESTSUPPORT_H
#define QUORVISTA_RTSPTESTSUPPORT_H

#include "ffmpegnetworkcamera.h"
#include "stampedpicture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>

#include <atomic>

extern "C" {
#include <libavutil/frame.h>
}

namespace rtsptest {

// Pictures per second of the test servers: the stream's analysis at the
// open counts pictures, so a faster stream opens sooner.
constexpr int testRate = 100;

// Loopback opens take a few hundred ms; stalls and waits are cut short.
inline void shortenLimits(ffmpegNetworkCamera &stream)
{
    stream.openLimitMs = 3000;
    stream.infoLimitMs = 5000;
    stream.readLimitMs = 400;
    stream.openPauseMs = 20;
    stream.reconnectPauseMs = 50;
    stream.cleanupWaitChecks = 3;
    stream.cleanupWaitStepMs = 10;
    stream.destroyWaitStepMs = 10;
}

// Opens as the worker does, with one more attempt: now and then, on a busy
// machine, FFmpeg's stream analysis ends before it knows the picture size
// ("Wrong Picture size"), about once in some hundred loopback opens.
inline bool open(ffmpegNetworkCamera &stream, const QString &url)
{
    return stream.openStream(url) || stream.openStream(url);
}

// The stamp of the picture in the stream's buffer; -1 for none.
inline int stamp(ffmpegNetworkCamera &stream)
{
    QMutexLocker lock(&stream.streamMutex);
    if (!stream.rgbFrame || !stream.rgbBuffer)
        return -1;
    return stampedpicture::readRgb24(stream.rgbBuffer, stream.width, stream.height, stream.rgbFrame->linesize[0]);
}

// Captures until a picture with a readable stamp newer than `after` is in
// the buffer; -1 when a capture fails or none comes.
inline int captureStamp(ffmpegNetworkCamera &stream, int after = -1, int captures = 200)
{
    for (int i = 0; i < captures; ++i) {
        if (!stream.captureFrame())
            return -1;
        const int index = stamp(stream);
        if (index > after)
            return index;
    }
    return -1;
}

// Captures until the stream has noticed a read failure (restarts counts
// signalRestartRTSP); false when a capture fails or it never comes.
inline bool captureUntilRestart(ffmpegNetworkCamera &stream, const std::atomic<int> &restarts, int captures = 400)
{
    const int before = restarts;
    for (int i = 0; i < captures && restarts == before; ++i)
        if (!stream.captureFrame())
            return false;
    return restarts != before;
}

// Captures every 5 ms on a thread of its own until told to quit or a
// capture fails. Quit before the stream is deleted, as the worker stops its
// timer first.
class CaptureLoop {
public:
    explicit CaptureLoop(ffmpegNetworkCamera *stream)
    {
        thread = QThread::create([this, stream] {
            while (!quit) {
                if (!stream->captureFrame()) {
                    failed = true;
                    return;
                }
                ++captures;
                QThread::msleep(5);
            }
        });
        thread->start();
    }
    ~CaptureLoop()
    {
        quit = true;
        thread->wait();
        delete thread;
    }
    CaptureLoop(const CaptureLoop &) = delete;
    CaptureLoop &operator=(const CaptureLoop &) = delete;

    bool finished(unsigned long ms) { return thread->wait(ms); }

    std::atomic<bool> quit {false};
    std::atomic<bool> failed {false};
    std::atomic<int> captures {0};
    QThread *thread;
};

// Collects the debug lines of every thread while it exists.
class MessageLog {
public:
    MessageLog() { previous = qInstallMessageHandler(&MessageLog::handler); instance() = this; }
    ~MessageLog()
    {
        qInstallMessageHandler(previous);
        instance() = nullptr;
    }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&mutex);
        return collected;
    }
    int count(const QString &line) const { return lines().count(line); }

private:
    static MessageLog *&instance()
    {
        static MessageLog *log = nullptr;
        return log;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (MessageLog *log = instance()) {
            QMutexLocker lock(&log->mutex);
            log->collected << message;
        }
    }

    QtMessageHandler previous;
    mutable QMutex mutex;
    QStringList collected;
};

} // namespace rtsptest

#endif
