#include "ffmpegnetworkcamera.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QThread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

const QSize closedFrameSize(640, 480);

// FFmpeg picks its input by the scheme: only RTSP may be opened, so neither
// a stored nor a camera-supplied URL reads local files or reaches other
// services. The same scheme rule as FFmpeg's own.
bool isRtspUrl(const QString &url)
{
    int end = 0;
    while (end < url.size() && (url[end].isLetterOrNumber() || url[end] == QLatin1Char('+')
                                || url[end] == QLatin1Char('-') || url[end] == QLatin1Char('.')))
        ++end;
    if (end >= url.size() || url[end] != QLatin1Char(':'))
        return false;
    const QString scheme = url.left(end).toLower();
    return scheme == QLatin1String("rtsp") || scheme == QLatin1String("rtsps");
}

void debugLine(const QString &line)
{
    qDebug().noquote() << line;
}

} // namespace

ffmpegNetworkCamera::ffmpegNetworkCamera()
{
    av_log_set_callback(&ffmpegNetworkCamera::ffmpegLogCallback);
    avformat_network_init();
}

ffmpegNetworkCamera::~ffmpegNetworkCamera()
{
    // Every limit, pause and reconnect of a running capture ends on the
    // request, so the wait is short; nothing is freed while it runs.
    stopRequested = true;
    while (capturing) {
        QThread::msleep(ulong(destroyWaitStepMs));
        QCoreApplication::processEvents();
    }
    const bool locked = streamMutex.tryLock(destroyLockWaitMs);
    debugLine(QStringLiteral("Close Input"));
    if (formatContext)
        avformat_close_input(&formatContext);
    avcodec_free_context(&codecContext);
    debugLine(QStringLiteral("Input closed!"));
    release();
    if (locked)
        streamMutex.unlock();
    avformat_network_deinit();
    av_log_set_callback(nullptr);
}

void ffmpegNetworkCamera::ffmpegLogCallback(void *, int, const char *, va_list)
{
}

int ffmpegNetworkCamera::interruptCallback(void *opaque)
{
    auto *self = static_cast<ffmpegNetworkCamera *>(opaque);
    if (!self)
        return 0;
    if (self->stopRequested)
        return 1;
    if (!self->readPhase && !self->openPhase && !self->infoPhase)
        return 0;
    const qint64 elapsed = self->interruptTimer.elapsed();
    if (self->readPhase && elapsed > self->readLimitMs) {
        self->readPhase = false;
        return 1;
    }
    if ((self->openPhase && elapsed > self->openLimitMs) || (self->infoPhase && elapsed > self->infoLimitMs)) {
        self->openPhase = false;
        return 1;
    }
    return 0;
}

bool ffmpegNetworkCamera::fail(const char *message)
{
    debugLine(QString::fromLatin1(message));
    opened = false;
    return false;
}

bool ffmpegNetworkCamera::openStream(QString streamUrl)
{
    debugLine(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    url = streamUrl;
    // What an earlier open left is freed, not forgotten.
    release();
    if (!isRtspUrl(url))
        return fail("FFMPEG: Can not open this file\n");

    AVDictionary *options = nullptr;
    av_dict_set(&options, "fflags", "nobuffer", 0);
    av_dict_set(&options, "rtsp_transport", "tcp", 0);
    av_dict_set(&options, "allowed_media_types", "video", 0);
    // Also what RTSP opens beneath itself: nothing but the network protocols.
    av_dict_set(&options, "protocol_whitelist", "rtsp,rtsps,tcp,tls,udp,rtp", 0);

    formatContext = avformat_alloc_context();
    decodedFrame = av_frame_alloc();
    rgbFrame = av_frame_alloc();
    if (!formatContext || !decodedFrame || !rgbFrame) {
        av_dict_free(&options);
        return fail("FFMPEG: Can not open this file\n");
    }
    formatContext->interrupt_callback.callback = &ffmpegNetworkCamera::interruptCallback;
    formatContext->interrupt_callback.opaque = this;
    formatContext->flags |= AVFMT_FLAG_NONBLOCK | AVFMT_FLAG_IGNDTS;

    interruptTimer.restart();
    openPhase = true;
    int result = avformat_open_input(&formatContext, url.toUtf8().constData(), nullptr, &options);
    openPhase = false;
    av_dict_free(&options);
    debugLine(QStringLiteral("Open network camera ") + QString::number(result));
    if (result < 0)
        return fail("FFMPEG: Can not open this file\n");

    debugLine(QStringLiteral("Find stream..."));
    formatContext->max_analyze_duration = 0;
    // A stop cuts the pause short; the interrupt call-back then ends the search.
    pause(openPauseMs);
    infoPhase = true;
    result = avformat_find_stream_info(formatContext, nullptr);
    infoPhase = false;
    if (result < 0)
        return fail("FFMPEG: Unable to get stream info\n");

    videoStreamIndex = -1;
    for (unsigned i = 0; i < formatContext->nb_streams; ++i) {
        if (formatContext->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            videoStreamIndex = int(i);
            break;
        }
    }
    if (videoStreamIndex < 0)
        return fail("FFMPEG: Unable to find video stream\n");

    const AVCodecParameters *parameters = formatContext->streams[videoStreamIndex]->codecpar;
    width = parameters->width;
    height = parameters->height;
    // The peer's size makes the buffer: a side beyond any camera's is refused.
    if (width <= 0 || height <= 0 || width > maxPictureSide || height > maxPictureSide)
        return fail("FFMPEG: Wrong Picture size\n");

    const int size = av_image_get_buffer_size(AV_PIX_FMT_RGB24, width, height, 32);
    if (size < 0)
        return fail("FFMPEG: av_image_get_buffer_size error\n");
    rgbBuffer = static_cast<unsigned char *>(av_malloc(size_t(size)));
    if (!rgbBuffer)
        return fail("FFMPEG: NULL Buffer\n");
    av_image_fill_arrays(rgbFrame->data, rgbFrame->linesize, rgbBuffer, AV_PIX_FMT_RGB24, width, height, 32);

    // The converter follows each decoded picture (convertPicture): the
    // reported pixel format may still be unknown here.
    codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec)
        return fail("FFMPEG: Unsupported codec\n");
    codecContext = avcodec_alloc_context3(codec);
    if (!codecContext)
        return fail("FFMPEG: Null pCodecCtx\n");
    if (avcodec_parameters_to_context(codecContext, parameters) < 0 || avcodec_open2(codecContext, codec, nullptr) < 0)
        return fail("FFMPEG: Unable to open codec\n");

    debugLine(QStringLiteral("FFMPEG: initial successful\n"));
    openedSize = (quint64(quint32(width)) << 32) | quint32(height);
    opened = true;
    // A reconnect must not undo a stop that arrived meanwhile.
    if (!reconnecting)
        stopRequested = false;
    return true;
}

bool ffmpegNetworkCamera::captureFrame()
{
    // Busy before the stop test: a stopping thread that sees no capture
    // running can be sure none starts on this object.
    capturing = true;
    if (stopRequested) {
        capturing = false;
        return true;
    }
    if (!opened) {
        capturing = false;
        return false;
    }
    AVPacket *packet = av_packet_alloc();
    if (!packet) {
        capturing = false;
        return true;
    }
    streamMutex.lock();
    bool result = true;
    bool readFailed = false;
    for (int read = 0; read < foreignPacketLimit; ++read) {
        interruptTimer.restart();
        readPhase = true;
        const int status = av_read_frame(formatContext, packet);
        readPhase = false;
        if (status < 0) {
            readFailed = true;
            break;
        }
        if (packet->stream_index != videoStreamIndex) {
            av_packet_unref(packet);
            if (stopRequested)
                break;
            continue;
        }
        // A packet the decoder refuses, or no picture yet, is no error.
        if (avcodec_send_packet(codecContext, packet) == 0 && avcodec_receive_frame(codecContext, decodedFrame) == 0)
            convertPicture();
        av_packet_unref(packet);
        break;
    }
    if (readFailed && !stopRequested)
        result = reconnect();
    av_packet_free(&packet);
    streamMutex.unlock();
    capturing = false;
    return result;
}

// Each picture is converted from its own size and format into the buffer's
// size: a camera may change either mid-stream, and the format may have been
// unknown at the open. A picture no converter takes is skipped.
bool ffmpegNetworkCamera::convertPicture()
{
    swsContext = sws_getCachedContext(swsContext, decodedFrame->width, decodedFrame->height,
                                      AVPixelFormat(decodedFrame->format), width, height, AV_PIX_FMT_RGB24,
                                      SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!swsContext)
        return false;
    sws_scale(swsContext, decodedFrame->data, decodedFrame->linesize, 0, decodedFrame->height, rgbFrame->data,
              rgbFrame->linesize);
    return true;
}

bool ffmpegNetworkCamera::reconnect()
{
    reconnecting = true;
    const bool result = tryToReconnect();
    reconnecting = false;
    return result;
}

// Called with streamMutex held. A stop ends it at once, with true like
// every stopping capture.
bool ffmpegNetworkCamera::tryToReconnect()
{
    emit signalRestartRTSP();
    for (int attempt = 0; attempt < reconnectAttempts; ++attempt) {
        if (!pause(reconnectPauseMs))
            return true;
        debugLine(QStringLiteral("Trying to Reconnect..."));
        cleanup();
        if (stopRequested)
            return true;
        if (openStream(url))
            return true;
        if (stopRequested)
            return true;
    }
    return false;
}

bool ffmpegNetworkCamera::cleanup()
{
    for (int check = 0; check < cleanupWaitChecks && capturing && !stopRequested; ++check) {
        if (!pause(cleanupWaitStepMs))
            break;
        QCoreApplication::processEvents();
    }
    debugLine(QStringLiteral("Cleanup FFMPEG"));
    release();
    return true;
}

void ffmpegNetworkCamera::release()
{
    opened = false;
    if (formatContext)
        avformat_close_input(&formatContext);
    avcodec_free_context(&codecContext);
    sws_freeContext(swsContext);
    swsContext = nullptr;
    av_frame_free(&decodedFrame);
    av_frame_free(&rgbFrame);
    av_freep(&rgbBuffer);
    codec = nullptr;
    videoStreamIndex = -1;
}

bool ffmpegNetworkCamera::pause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!stopRequested) {
        const qint64 left = ms - timer.elapsed();
        if (left <= 0)
            return true;
        QThread::msleep(ulong(qMin<qint64>(left, 10)));
    }
    return false;
}

QSize ffmpegNetworkCamera::frameSize() const
{
    if (!opened)
        return closedFrameSize;
    const quint64 size = openedSize;
    return QSize(int(size >> 32), int(size & 0xffffffffu));
}
