#include "camera.h"

#include "cameradirectory.h"
#include "cameraframegrabber.h"
#include "qvideoencoder.h"
#include "videolabelclass.h"

#include <QDebug>
#include <QMutexLocker>

camera::camera(QObject *parent)
    : QObject(parent), encoder(new qVideoEncoder(nullptr, 640, 480)), grabber(new CameraFrameGrabber(nullptr)),
      label(new videolabelclass(nullptr))
{
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setAlignment(Qt::AlignCenter);
    connect(grabber, &CameraFrameGrabber::frameAvailable, this, &camera::slotCamTimeout);
}

camera::~camera()
{
    delete qcamera;
    delete encoder;
    delete label;
    delete grabber;
}

void camera::activateCamera(QString cameraName)
{
    active = false;
    const QList<cameraDeviceInfo> devices = cameraDirectory::current().devices();
    for (const cameraDeviceInfo &info : devices) {
        if (info.deviceName == cameraName)
            replaceDevice(info.deviceName.toUtf8());
    }
}

void camera::activateCamera(QVariant cameraName)
{
    active = false;
    replaceDevice(cameraName.toByteArray());
}

void camera::activateCamera(QByteArray cameraName)
{
    active = false;
    replaceDevice(cameraName);
}

void camera::replaceDevice(const QByteArray &name)
{
    if (qcamera) {
        qcamera->stop();
        qcamera->unload();
        delete qcamera;
        qcamera = nullptr;
    }
    deviceName = name;
    qcamera = cameraDirectory::current().createDevice(deviceName);
    startCamera();
}

void camera::startCamera()
{
    connect(qcamera, &cameraDevice::errorOccurred, this, &camera::slotCameraError);
    qcamera->setViewfinder(grabber);
    qcamera->start();
    active = true;
}

void camera::slotCamTimeout(QImage Image)
{
    // A copy of its own: the grabber's frame is unmapped after this returns.
    const QImage mirrored = Image.mirrored(false, true);
    QMutexLocker lock(&imageMutex);
    label->setPicture(mirrored);
}

void camera::slotEncode()
{
    if (!active)
        return;
    QImage copy;
    {
        QMutexLocker lock(&imageMutex);
        copy = label->frameImage;
    }
    encoder->encodeImage(copy);
}

void camera::slotStopEncoding(QString fileName)
{
    encoder->stopEncoding(fileName);
}

void camera::slotCameraError()
{
    const QString error = qcamera ? qcamera->errorString() : QString();
    qDebug().noquote() << QStringLiteral("camera start error ") + error;
    emit signalCameraError(error);
}

QImage camera::currentImage()
{
    return label->fullSizePixmap.toImage();
}

QStringList camera::availableCameraDescriptions() const
{
    QStringList descriptions;
    const QList<cameraDeviceInfo> devices = cameraDirectory::current().devices();
    for (const cameraDeviceInfo &info : devices)
        descriptions << info.description;
    return descriptions;
}

QList<QByteArray> camera::availableCameraDevices() const
{
    QList<QByteArray> names;
    const QList<cameraDeviceInfo> devices = cameraDirectory::current().devices();
    for (const cameraDeviceInfo &info : devices)
        names << info.deviceName.toUtf8();
    return names;
}
