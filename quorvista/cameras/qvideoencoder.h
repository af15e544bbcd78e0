// Writes the companion video of a data-stream recording: one picture per
// saved sensor frame, fitted into 640 x 360 and encoded as "wmv2" at a
// nominal 25 frames/s into a private temporary AVI file, which is moved to
// the recording's video name when the recording is finished.
#ifndef QUORVISTA_QVIDEOENCODER_H
#define QUORVISTA_QVIDEOENCODER_H

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QString>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

class qVideoEncoder : public QObject
{
    Q_OBJECT
public:
    qVideoEncoder(QObject *parent, int width, int height);
    ~qVideoEncoder() override;

    // Adds `image` as the next frame; the first picture after a stop starts
    // a new video whose size it fixes. A null image is ignored.
    void encodeImage(const QImage &image);

    // The size a video started by a picture of `picture`'s size gets: fitted
    // into 640 x 360, the width rounded down to even (wmv2 refuses odd ones).
    static QSize videoSizeFor(const QSize &picture);
    // Nominal bit rate of a video `width` pixels wide.
    static qint64 bitRateForWidth(int width);

    // For tests and the camera sources: the video in progress.
    bool isStarted() const;
    QString temporaryFileName() const;
    QSize requestedSize() const;

public slots:
    // Finishes the video and moves it to `fileName`; an empty name discards it.
    void stopEncoding(QString fileName);
    // Stored only: the video's size follows its first picture.
    void slotSetImageSize(int width, int height);

private:
    bool initEncoder(int width, int height);
    bool createTemporaryFile();
    bool writeFrame(AVFrame *frame);
    bool finishOutput();
    void releaseFFmpeg();
    void dropTemporaryFile();

    QString tempFileName;
    int width;
    int height;
    mutable QMutex encoderMutex;
    SwsContext *swsContext = nullptr;
    AVFrame *rgbFrame = nullptr;
    AVFrame *yuvFrame = nullptr;
    AVStream *videoStream = nullptr;
    const AVCodec *codec = nullptr;
    AVCodecContext *codecContext = nullptr;
    AVFormatContext *formatContext = nullptr;
    AVPacket *packet = nullptr;
    quint64 frameCount = 0;
    bool started = false;
};

#endif
