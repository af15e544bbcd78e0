// One RTSP camera stream: opened with FFmpeg, its first video stream decoded
// and each picture converted into one RGB24 buffer under the stream's lock.
// Every blocking FFmpeg call is bounded by the interrupt call-back's limits;
// a failed read reconnects up to a few times. A stop request ends every
// wait, limit and reconnect at once.
#ifndef QUORVISTA_FFMPEGNETWORKCAMERA_H
#define QUORVISTA_FFMPEGNETWORKCAMERA_H

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdarg>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct SwsContext;

class ffmpegNetworkCamera : public QObject
{
    Q_OBJECT
public:
    ffmpegNetworkCamera();
    ~ffmpegNetworkCamera() override;

    bool openStream(QString streamUrl);
    bool captureFrame();
    bool cleanup();
    QSize frameSize() const;

    static int interruptCallback(void *opaque);
    static void ffmpegLogCallback(void *context, int level, const char *format, va_list arguments);

    // Limits and pauses (ms) and counts; tests shorten them.
    int openLimitMs = 4000;
    // Counted from the start of the open.
    int infoLimitMs = 8000;
    int readLimitMs = 3000;
    int openPauseMs = 500;
    int reconnectPauseMs = 2000;
    int reconnectAttempts = 5;
    int cleanupWaitChecks = 10;
    int cleanupWaitStepMs = 500;
    int destroyLockWaitMs = 5000;
    int destroyWaitStepMs = 500;
    int foreignPacketLimit = 20;
    // A larger picture side is a wrong picture size, not a buffer to make.
    static constexpr int maxPictureSide = 8192;

    // Read by the worker and the picture (the last four under streamMutex).
    std::atomic<bool> opened {false};
    QMutex streamMutex;
    // Set from any thread, without the lock: every wait of a capture ends on it.
    std::atomic<bool> stopRequested {false};
    std::atomic<bool> capturing {false};
    // A capture holds streamMutex through its reconnect attempts, which can
    // take a minute: the picture does not wait for the lock meanwhile.
    std::atomic<bool> reconnecting {false};
    int width = 0;
    int height = 0;
    AVFrame *rgbFrame = nullptr;
    unsigned char *rgbBuffer = nullptr;

signals:
    void signalRestartRTSP();

private:
    bool fail(const char *message);
    bool convertPicture();
    bool reconnect();
    bool tryToReconnect();
    // Frees every FFmpeg object and forgets it.
    void release();
    // Sleeps ms in short steps; false when a stop cut it short.
    bool pause(int ms);

    AVFrame *decodedFrame = nullptr;
    AVFormatContext *formatContext = nullptr;
    AVCodecContext *codecContext = nullptr;
    const AVCodec *codec = nullptr;
    SwsContext *swsContext = nullptr;
    int videoStreamIndex = -1;
    // Holds the camera's credentials: never logged.
    QString url;
    // Width and height of the last successful open, for other threads.
    std::atomic<quint64> openedSize {0};

    // The interrupt call-back's state; it runs on the thread that blocks.
    QElapsedTimer interruptTimer;
    bool readPhase = false;
    bool openPhase = false;
    bool infoPhase = false;
};

#endif
