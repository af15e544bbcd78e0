#include "ffmpegpicture.h"

#include "ffmpegnetworkcamera.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QThread>

extern "C" {
#include <libavutil/frame.h>
}

namespace {
constexpr int refreshIntervalMs = 30;
constexpr int lockSliceMs = 10;
}

ffmpegPicture::ffmpegPicture(QWidget *, int width, int height)
    : QWidget(nullptr), label(new QLabel(this)), labelSize(width, height)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Without this the shown pixmap's size would be the label's minimum,
    // and the picture could never shrink with the widget.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    labelSize = label->size();
    refreshTimer.setInterval(refreshIntervalMs);
    connect(&refreshTimer, &QTimer::timeout, this, &ffmpegPicture::slotRefreshImage);
}

ffmpegPicture::~ffmpegPicture() = default;

void ffmpegPicture::setCamera(ffmpegNetworkCamera *camera)
{
    const bool onOwnThread = QThread::currentThread() == thread();
    {
        QMutexLocker lock(&sourceMutex);
        // The label belongs to the GUI thread; elsewhere the size that the
        // last resize stored stands.
        if (onOwnThread)
            labelSize = label->size();
        source = camera;
    }
    if (!camera)
        return;
    if (onOwnThread)
        refreshTimer.start();
    else
        QMetaObject::invokeMethod(&refreshTimer, "start", Qt::QueuedConnection);
}

QImage ffmpegPicture::currentImage()
{
    if (!source || !imageMutex.tryLock(lockWaitMs))
        return QImage();
    QImage copy;
    if (source)
        copy = shownImage;
    imageMutex.unlock();
    return copy;
}

void ffmpegPicture::clearImage()
{
    label->clear();
}

// Waits up to lockWaitMs, but not while the stream reconnects (which holds
// the lock for up to a minute): the GUI thread would be frozen throughout.
bool ffmpegPicture::lockStream(ffmpegNetworkCamera *camera)
{
    QElapsedTimer waited;
    waited.start();
    while (!camera->streamMutex.tryLock(lockSliceMs)) {
        if (camera->reconnecting || camera->stopRequested || waited.elapsed() >= lockWaitMs)
            return false;
    }
    return true;
}

void ffmpegPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QMutexLocker lock(&sourceMutex);
    ffmpegNetworkCamera *camera = source;
    if (!camera || !lockStream(camera))
        return;
    labelSize = label->size();
    camera->streamMutex.unlock();
}

void ffmpegPicture::slotRefreshImage()
{
    QMutexLocker sourceLock(&sourceMutex);
    ffmpegNetworkCamera *camera = source;
    if (!camera) {
        refreshTimer.stop();
        return;
    }
    if (camera->stopRequested || camera->reconnecting || !isVisible())
        return;
    // A capture or reconnect holds the stream: keep what is shown.
    if (!lockStream(camera))
        return;
    if (!camera->rgbFrame || !camera->rgbBuffer) {
        camera->streamMutex.unlock();
        return;
    }
    if (imageMutex.tryLock(lockWaitMs)) {
        shownImage = QImage(camera->rgbBuffer, camera->width, camera->height, camera->rgbFrame->linesize[0],
                            QImage::Format_RGB888)
                         .copy();
        imageMutex.unlock();
    }
    if (!shownImage.isNull()) {
        const QSize target = shownImage.size().scaled(labelSize, Qt::KeepAspectRatio);
        label->setPixmap(QPixmap::fromImage(shownImage).scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    camera->streamMutex.unlock();
}
