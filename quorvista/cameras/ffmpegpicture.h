// Shows a network camera's newest RGB24 picture, scaled into a label, and
// keeps a deep copy of it as the current image for the video encoder.
// The picture lock guards the stream it shows: refresh, resize and
// setCamera take it first (then the stream's lock, then the image lock),
// so a detach from the worker thread waits for a running refresh, and no
// refresh touches a stream after it was detached.
#ifndef QUORVISTA_FFMPEGPICTURE_H
#define QUORVISTA_FFMPEGPICTURE_H

#include <QImage>
#include <QMutex>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <atomic>

class QLabel;
class ffmpegNetworkCamera;

class ffmpegPicture : public QWidget
{
    Q_OBJECT
public:
    // The parent is not used: the camera pane adopts the picture as a page.
    ffmpegPicture(QWidget *parent, int width, int height);
    ~ffmpegPicture() override;

    // Any thread; null detaches.
    void setCamera(ffmpegNetworkCamera *camera);
    // Any thread; a null image while detached.
    QImage currentImage();
    void clearImage();

    // Waits for the stream's and the image's lock (ms); tests shorten them.
    int lockWaitMs = 1000;

signals:
    void signalStopNetworkCamera();

public slots:
    void slotRefreshImage();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool lockStream(ffmpegNetworkCamera *camera);

    QMutex sourceMutex;
    // Written under sourceMutex; currentImage tests it under imageMutex only.
    std::atomic<ffmpegNetworkCamera *> source {nullptr};
    QImage shownImage;
    QTimer refreshTimer;
    QLabel *label;
    QSize labelSize;
    QMutex imageMutex;
};

#endif
