// The camera pane's network camera: one RTSP stream, captured every 30 ms
// on a worker thread of its own and shown by its picture widget; the shown
// picture goes to its video encoder when the recorder asks.
// The stream and the encoder are used and replaced from three threads (the
// GUI thread, the worker, the thread that saves sensor frames): pointerMutex
// guards both pointers, and each replacement takes the old one out under
// it, so exactly one path deletes it.
#ifndef QUORVISTA_NETWORKCAMERA_H
#define QUORVISTA_NETWORKCAMERA_H

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QThread>

#include <functional>

class QTimer;
class ffmpegNetworkCamera;
class ffmpegPicture;
class qVideoEncoder;

class networkCamera : public QObject
{
    Q_OBJECT
public:
    explicit networkCamera(QObject *parent);
    ~networkCamera() override;

    bool openCameraManager();
    void createEncoder();
    void initNetworkStream(QString url);
    void setTimer(int interval);

    // Makes each new stream (default: a plain ffmpegNetworkCamera); tests
    // count the streams and shorten their limits.
    std::function<ffmpegNetworkCamera *()> streamFactory;
    // Steps of the wait for the capture timer to stop (ms).
    int timerPollMs = 100;

    // For the pane and tests: what is open now (may change at any time).
    ffmpegPicture *pictureWidget() const { return picture; }
    QString currentAddress() const;
    bool hasStream() const;
    bool hasEncoder() const;
    // The temporary file of the video in progress; empty without one.
    QString encoderTemporaryFile() const;
    // The size the encoder was told; empty without an encoder.
    QSize encoderRequestedSize() const;

    // URL of the stream that opened last; empty after a failed connection.
    // Holds the camera's credentials: never logged.
    QString address;

signals:
    void signalSetupNetworkCamera();
    void signalImage(QPixmap image);
    void signalInitNetworkStream(QString url);
    void signalSetTimer(qint32 interval);
    void signalEncode();
    void signalStopCamera();
    void signalSendImageSize(int width, int height);
    void signalTimerStop();
    void signalTimerStart();
    void signalStartCapture();
    void signalFFMPEG_Ready();

public slots:
    void slotStopEncoding(QString fileName);
    void slotSetLabelSize(QSize labelSize);
    bool slotInitNetworkStream(QString url);
    void slotStopNetworkCamera();

private slots:
    void slotSetupNetworkCamera();
    void slotCaptureFrame();
    void slotSetTimer(qint32 interval);
    void slotEncode();
    void slotStopCamera();

private:
    // The pane calls the worker's slots directly, in its own thread.
    friend class myCamera;

    // Ends the open stream: takes it out, sets its stop flag (that also ends
    // a running reconnect), stops the capture timer, detaches the picture
    // and deletes it. newConnection: also tries the stream's lock first, as
    // a replacement does.
    void releaseStream(bool newConnection);
    void stopCaptureTimer();
    // Installs a fresh encoder and returns the one it replaced (may be null).
    qVideoEncoder *replaceEncoder();
    // Takes `expected` out when it is still the stream; true when the
    // caller is the one to delete it.
    bool takeStream(ffmpegNetworkCamera *expected);

    mutable QMutex pointerMutex;
    ffmpegNetworkCamera *stream = nullptr;
    ffmpegPicture *picture;
    qVideoEncoder *encoder = nullptr;
    QTimer *captureTimer = nullptr;
    QThread workerThread;
    QImage image;
    QSize labelSize {640, 480};
};

#endif
