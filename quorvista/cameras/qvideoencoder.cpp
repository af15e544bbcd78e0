#include "qvideoencoder.h"

#include "nearestfit.h"
#include "safefile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {
constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 360;
constexpr AVRational kTimeBase = {1, 25};

// FFmpeg takes UTF-8 on Windows and the bytes of the file system elsewhere.
QByteArray ffmpegPath(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}
} // namespace

qVideoEncoder::qVideoEncoder(QObject *parent, int width_, int height_)
    : QObject(parent), width(width_), height(height_)
{
}

qVideoEncoder::~qVideoEncoder()
{
    QMutexLocker lock(&encoderMutex);
    // A video in progress is discarded.
    releaseFFmpeg();
    dropTemporaryFile();
}

QSize qVideoEncoder::videoSizeFor(const QSize &picture)
{
    const QSize fitted = picture.scaled(kMaxWidth, kMaxHeight, Qt::KeepAspectRatio);
    return QSize(qMax(2, fitted.width() & ~1), qMax(1, fitted.height()));
}

qint64 qVideoEncoder::bitRateForWidth(int w)
{
    // The width squared, not width x height, is what the videos have always used.
    const double v = double(w) * 16.666666666666668 * double(w);
    if (v > 1073741823.5)
        return qint64(1) << 30;
    return qint64(std::floor(v + 0.5));
}

bool qVideoEncoder::isStarted() const
{
    QMutexLocker lock(&encoderMutex);
    return started;
}

QString qVideoEncoder::temporaryFileName() const
{
    QMutexLocker lock(&encoderMutex);
    return tempFileName;
}

QSize qVideoEncoder::requestedSize() const
{
    QMutexLocker lock(&encoderMutex);
    return QSize(width, height);
}

void qVideoEncoder::slotSetImageSize(int width_, int height_)
{
    QMutexLocker lock(&encoderMutex);
    width = width_;
    height = height_;
}

void qVideoEncoder::encodeImage(const QImage &image)
{
    QMutexLocker lock(&encoderMutex);
    if (image.isNull())
        return;
    width = kMaxWidth;
    height = kMaxHeight;
    if (!started) {
        const QSize size = videoSizeFor(image.size());
        if (!initEncoder(size.width(), size.height()))
            return; // the next picture tries again
    }

    // Counted even when the frame is lost: the muxer fills the gap, so video
    // frames stay one to one with the recording's frames.
    const int64_t pts = int64_t(frameCount++);

    // The picture is scaled straight into the frame: for the usual picture
    // that is the fit into 640 x 360, and a picture of an odd fitted width
    // or of another shape than the first gets the frame's size as well.
    const QImage picture =
        image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    scaleIntoRgbFrame(picture, rgbFrame->data[0], rgbFrame->width, rgbFrame->height, rgbFrame->linesize[0]);

    // The encoder may still hold the previous picture's buffers.
    if (av_frame_make_writable(yuvFrame) < 0) {
        qDebug() << "Error sending a frame for encoding";
        return;
    }
    sws_scale(swsContext, rgbFrame->data, rgbFrame->linesize, 0, rgbFrame->height, yuvFrame->data,
              yuvFrame->linesize);
    yuvFrame->pts = pts;
    writeFrame(yuvFrame);
}

// Sends `frame` (null: drain) and writes every packet the encoder has ready.
bool qVideoEncoder::writeFrame(AVFrame *frame)
{
    if (avcodec_send_frame(codecContext, frame) < 0) {
        qDebug() << "Error sending a frame for encoding";
        return false;
    }
    bool ok = true;
    for (;;) {
        const int r = avcodec_receive_packet(codecContext, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return ok;
        if (r < 0) {
            qDebug() << "Error during encoding";
            return false;
        }
        packet->stream_index = videoStream->index;
        av_packet_rescale_ts(packet, codecContext->time_base, videoStream->time_base);
        const int written = av_interleaved_write_frame(formatContext, packet);
        av_packet_unref(packet);
        if (written < 0) {
            qDebug() << "qVideoEncoder: packet not written, error" << written;
            ok = false;
        }
    }
}

bool qVideoEncoder::createTemporaryFile()
{
    // An unusable TMPDIR gives an empty temp path: never fall back to "/".
    const QString tempDir = QDir::tempPath();
    const QString stem = tempDir + QLatin1Char('/')
                         + QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss-ms"));
    const QString tail = QStringLiteral(".avi");
    // Exclusive and private: a second encoder starting in the same second
    // or a link planted under the name can never be truncated.
    QFile file;
    QString error = QStringLiteral("no temporary directory");
    const QString created = tempDir.isEmpty() ? QString() : safefile::createUnique(file, stem, tail, 99, &error);
    if (created.isEmpty()) {
        qDebug() << "qVideoEncoder: cannot create" << stem + tail << error;
        return false;
    }
    file.close();
    tempFileName = created;
    return true;
}

bool qVideoEncoder::initEncoder(int w, int h)
{
    if (started)
        return false;
    if (!createTemporaryFile())
        return false;

    const QByteArray name = ffmpegPath(tempFileName);
    bool ok = avformat_alloc_output_context2(&formatContext, nullptr, nullptr, name.constData()) >= 0
              && formatContext && (videoStream = avformat_new_stream(formatContext, nullptr)) != nullptr;
    if (!ok)
        qDebug() << "qVideoEncoder: cannot set up the output of" << tempFileName;
    if (ok) {
        codec = avcodec_find_encoder_by_name("wmv2");
        codecContext = codec ? avcodec_alloc_context3(codec) : nullptr;
        ok = codecContext != nullptr;
        if (!ok)
            qDebug() << "cant open codec";
    }
    if (ok) {
        codecContext->bit_rate = bitRateForWidth(w);
        codecContext->width = w;
        codecContext->height = h;
        codecContext->pix_fmt = AV_PIX_FMT_YUV420P;
        codecContext->time_base = kTimeBase;
        if (formatContext->oformat->flags & AVFMT_GLOBALHEADER)
            codecContext->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(codecContext, codec, nullptr) >= 0;
        if (!ok)
            qDebug() << "cant open codec";
    }
    if (ok) {
        videoStream->time_base = kTimeBase;
        ok = avcodec_parameters_from_context(videoStream->codecpar, codecContext) >= 0;
        if (!ok)
            qDebug() << "cant open codec";
    }
    if (ok) {
        av_dump_format(formatContext, 0, name.constData(), 1);
        // "file:" keeps a temp path that looks like a URL from choosing
        // another protocol; the file is the private one just created.
        ok = avio_open(&formatContext->pb, QByteArray("file:" + name).constData(), AVIO_FLAG_WRITE) >= 0;
        if (!ok)
            qDebug() << "cant open file";
    }
    if (ok) {
        ok = avformat_write_header(formatContext, nullptr) >= 0;
        if (!ok)
            qDebug() << "cant write header to file";
    }
    if (ok) {
        yuvFrame = av_frame_alloc();
        rgbFrame = av_frame_alloc();
        packet = av_packet_alloc();
        ok = yuvFrame && rgbFrame && packet;
        if (ok) {
            yuvFrame->format = AV_PIX_FMT_YUV420P;
            rgbFrame->format = AV_PIX_FMT_RGB24;
            for (AVFrame *frame : {yuvFrame, rgbFrame}) {
                frame->width = w;
                frame->height = h;
                ok = ok && av_frame_get_buffer(frame, 1) >= 0;
            }
        }
        // Chroma from every column: the path that drops columns is C only
        // and takes twice as long.
        ok = ok && (swsContext = sws_getContext(w, h, AV_PIX_FMT_RGB24, w, h, AV_PIX_FMT_YUV420P,
                                                SWS_FAST_BILINEAR | SWS_FULL_CHR_H_INP, nullptr, nullptr,
                                                nullptr)) != nullptr;
        if (!ok)
            qDebug() << "qVideoEncoder: out of memory for the frames of" << w << "x" << h;
    }
    if (!ok) {
        releaseFFmpeg();
        // A failed start leaves no file behind, however often it is retried.
        dropTemporaryFile();
        return false;
    }
    frameCount = 0;
    started = true;
    return true;
}

// Drains the encoder, writes the index and closes the file; false when the
// file cannot be trusted to be complete.
bool qVideoEncoder::finishOutput()
{
    writeFrame(nullptr);
    bool ok = true;
    const int trailer = av_write_trailer(formatContext);
    if (trailer < 0) {
        qDebug() << "qVideoEncoder: trailer not written, error" << trailer;
        ok = false;
    }
    if (formatContext->pb) {
        avio_flush(formatContext->pb);
        if (formatContext->pb->error < 0) {
            qDebug() << "qVideoEncoder: write error" << formatContext->pb->error;
            ok = false;
        }
        const int closed = avio_closep(&formatContext->pb);
        if (closed < 0) {
            qDebug() << "qVideoEncoder: close failed, error" << closed;
            ok = false;
        }
    }
    return ok;
}

// Closes the output's file when it is still open (finishOutput closes it
// with its checks).
void qVideoEncoder::releaseFFmpeg()
{
    if (formatContext && formatContext->pb)
        avio_closep(&formatContext->pb);
    avcodec_free_context(&codecContext);
    sws_freeContext(swsContext);
    swsContext = nullptr;
    av_frame_free(&rgbFrame);
    av_frame_free(&yuvFrame);
    av_packet_free(&packet);
    avformat_free_context(formatContext);
    formatContext = nullptr;
    videoStream = nullptr;
    codec = nullptr;
    started = false;
}

void qVideoEncoder::dropTemporaryFile()
{
    if (tempFileName.isEmpty())
        return;
    QFile::remove(tempFileName);
    tempFileName.clear();
}

void qVideoEncoder::stopEncoding(QString fileName)
{
    QMutexLocker lock(&encoderMutex);
    bool finished = true;
    if (formatContext) {
        finished = finishOutput();
        releaseFFmpeg();
    }
    started = false;
    if (tempFileName.isEmpty())
        return; // no picture since the last stop
    if (fileName.isEmpty()) {
        dropTemporaryFile();
        return;
    }
    QString error = QStringLiteral("the video could not be finished");
    if (finished && safefile::replaceByMove(tempFileName, fileName, &error)) {
        if (!safefile::applyUsualMode(fileName))
            qDebug() << "qVideoEncoder: cannot set the usual mode of" << fileName;
        tempFileName.clear();
        return;
    }
    // Nothing is lost: the next start and the destructor leave the file alone.
    if (QFileInfo::exists(tempFileName))
        qDebug() << "qVideoEncoder: video not stored as" << fileName << "-" << error << "- kept in"
                 << tempFileName;
    else
        qDebug() << "qVideoEncoder: video not stored as" << fileName << "-" << error;
    tempFileName.clear();
}
