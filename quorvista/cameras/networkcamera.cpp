#include "networkcamera.h"

#include "camerafailurebox.h"
#include "dialogseam.h"
#include "ffmpegnetworkcamera.h"
#include "ffmpegpicture.h"
#include "mynetcamdialog.h"
#include "qvideoencoder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

namespace {
constexpr int captureIntervalMs = 30;
constexpr int replaceLockWaitMs = 1000;
}

networkCamera::networkCamera(QObject *parent)
    : QObject(parent), streamFactory([] { return new ffmpegNetworkCamera(); }),
      picture(new ffmpegPicture(nullptr, 320, 240))
{
    picture->setCamera(nullptr);
    moveToThread(&workerThread);
    workerThread.start(QThread::InheritPriority);
    connect(this, &networkCamera::signalSetupNetworkCamera, this, &networkCamera::slotSetupNetworkCamera);
    connect(this, &networkCamera::signalInitNetworkStream, this, &networkCamera::slotInitNetworkStream);
    connect(this, &networkCamera::signalSetTimer, this, &networkCamera::slotSetTimer);
    connect(this, &networkCamera::signalEncode, this, &networkCamera::slotEncode);
    connect(this, &networkCamera::signalStopCamera, this, &networkCamera::slotStopCamera);
    connect(picture, &ffmpegPicture::signalStopNetworkCamera, this, &networkCamera::slotStopNetworkCamera);
}

networkCamera::~networkCamera()
{
    // Stopping first ends a running capture or reconnect, so the worker
    // thread comes back to its event loop and can be quit.
    releaseStream(false);
    ffmpegPicture *shown;
    {
        QMutexLocker lock(&pointerMutex);
        shown = picture;
        picture = nullptr;
    }
    delete shown;
    workerThread.quit();
    workerThread.wait();
    delete captureTimer;
    delete encoder;
}

QString networkCamera::currentAddress() const
{
    QMutexLocker lock(&pointerMutex);
    return address;
}

bool networkCamera::hasStream() const
{
    QMutexLocker lock(&pointerMutex);
    return stream != nullptr;
}

bool networkCamera::hasEncoder() const
{
    QMutexLocker lock(&pointerMutex);
    return encoder != nullptr;
}

QString networkCamera::encoderTemporaryFile() const
{
    QMutexLocker lock(&pointerMutex);
    return encoder && encoder->isStarted() ? encoder->temporaryFileName() : QString();
}

QSize networkCamera::encoderRequestedSize() const
{
    QMutexLocker lock(&pointerMutex);
    return encoder ? encoder->requestedSize() : QSize();
}

bool networkCamera::takeStream(ffmpegNetworkCamera *expected)
{
    QMutexLocker lock(&pointerMutex);
    if (stream != expected)
        return false;
    stream = nullptr;
    return true;
}

void networkCamera::stopCaptureTimer()
{
    if (!captureTimer)
        return;
    emit signalTimerStop();
    while (captureTimer->isActive())
        QThread::msleep(ulong(timerPollMs));
}

void networkCamera::releaseStream(bool newConnection)
{
    ffmpegNetworkCamera *old;
    {
        QMutexLocker lock(&pointerMutex);
        old = stream;
        if (!old)
            return;
        // Taken out first: a capture failing meanwhile leaves it to this path.
        stream = nullptr;
        // Without the stream's lock: a capture or reconnect holds it, and
        // ends on this.
        old->stopRequested = true;
    }
    stopCaptureTimer();
    if (picture)
        picture->setCamera(nullptr);
    if (newConnection) {
        if (old->streamMutex.tryLock(replaceLockWaitMs))
            old->streamMutex.unlock();
        else
            qDebug() << "ffmpeg";
    }
    // Waits for a capture that is still running.
    delete old;
}

bool networkCamera::slotInitNetworkStream(QString url)
{
    releaseStream(true);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ffmpegNetworkCamera *fresh = streamFactory();
        emit signalFFMPEG_Ready();
        // Published once open: before, no other path may stop or use it.
        if (fresh->openStream(url)) {
            {
                QMutexLocker lock(&pointerMutex);
                stream = fresh;
                address = url;
            }
            picture->setCamera(fresh);
            // Queued when a connection was posted to the worker thread.
            QMetaObject::invokeMethod(picture, "update");
            createEncoder();
            const QSize size = fresh->frameSize();
            emit signalSendImageSize(size.width(), size.height());
            slotSetupNetworkCamera();
            return true;
        }
        delete fresh;
    }
    QMutexLocker lock(&pointerMutex);
    address = QString();
    return false;
}

void networkCamera::slotStopNetworkCamera()
{
    releaseStream(false);
}

void networkCamera::slotStopCamera()
{
    releaseStream(false);
}

void networkCamera::slotSetupNetworkCamera()
{
    if (!captureTimer) {
        captureTimer = new QTimer();
        captureTimer->setInterval(captureIntervalMs);
        captureTimer->moveToThread(&workerThread);
        connect(captureTimer, &QTimer::timeout, this, &networkCamera::slotCaptureFrame);
        connect(this, &networkCamera::signalTimerStop, captureTimer, &QTimer::stop);
        connect(this, &networkCamera::signalTimerStart, captureTimer, QOverload<>::of(&QTimer::start));
    }
    emit signalTimerStart();
    QCoreApplication::processEvents();
}

void networkCamera::slotCaptureFrame()
{
    ffmpegNetworkCamera *current;
    {
        QMutexLocker lock(&pointerMutex);
        current = stream;
    }
    if (!current)
        return;
    // A tick from the events that a reconnect processes.
    if (current->capturing) {
        qDebug() << "ffmpeg capture still running";
        return;
    }
    // Without the lock: a capture may reconnect for seconds. No stop can
    // delete the stream meanwhile: it waits for this timer first, and the
    // stream's destructor waits for the capture.
    if (current->captureFrame())
        return;
    qDebug() << "Network camera stopped";
    // A stop or a new connection that took it out meanwhile ends it, and
    // may already have attached the next stream to the picture.
    if (!takeStream(current))
        return;
    captureTimer->stop();
    picture->setCamera(nullptr);
    delete current;
}

void networkCamera::slotSetTimer(qint32 interval)
{
    if (captureTimer)
        captureTimer->start(interval);
}

void networkCamera::slotEncode()
{
    QMutexLocker lock(&pointerMutex);
    if (!encoder || !picture || !stream)
        return;
    image = picture->currentImage();
    encoder->encodeImage(image);
}

void networkCamera::slotStopEncoding(QString fileName)
{
    {
        QMutexLocker lock(&pointerMutex);
        if (!encoder)
            return;
    }
    // The finished encoder is out before it finishes: a frame encoded
    // meanwhile goes to the fresh one, never into a video about to be dropped.
    qVideoEncoder *finished = replaceEncoder();
    finished->stopEncoding(fileName);
    delete finished;
}

void networkCamera::createEncoder()
{
    delete replaceEncoder();
}

qVideoEncoder *networkCamera::replaceEncoder()
{
    auto *fresh = new qVideoEncoder(nullptr, 640, 480);
    QMutexLocker lock(&pointerMutex);
    qVideoEncoder *old = encoder;
    if (old)
        disconnect(this, &networkCamera::signalSendImageSize, old, nullptr);
    encoder = fresh;
    connect(this, &networkCamera::signalSendImageSize, fresh, &qVideoEncoder::slotSetImageSize);
    if (stream) {
        const QSize size = stream->frameSize();
        emit signalSendImageSize(size.width(), size.height());
    }
    return old;
}

void networkCamera::slotSetLabelSize(QSize size)
{
    labelSize = size;
}

void networkCamera::setTimer(int interval)
{
    emit signalSetTimer(interval);
}

void networkCamera::initNetworkStream(QString url)
{
    emit signalInitNetworkStream(url);
}

bool networkCamera::openCameraManager()
{
    myNetCamDialog dialog(nullptr);
    connect(&dialog, &myNetCamDialog::signalTryToConnect, this, &networkCamera::slotInitNetworkStream);
    if (DialogSeam::runDialog(dialog) != QDialog::Accepted || dialog.streamUrl.isEmpty())
        return false;
    const bool ok = slotInitNetworkStream(dialog.streamUrl);
    if (!ok) {
        showCameraFailureBox();
    }
    return ok;
}
