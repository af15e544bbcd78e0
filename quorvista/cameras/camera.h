// The camera pane's local camera: one device of the camera directory, its
// frames shown upside down in a picture label (the pane adopts it as a
// page), the last one kept for the video encoder.
#ifndef QUORVISTA_CAMERA_H
#define QUORVISTA_CAMERA_H

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>

class CameraFrameGrabber;
class cameraDevice;
class qVideoEncoder;
class videolabelclass;

class camera : public QObject
{
    Q_OBJECT
public:
    explicit camera(QObject *parent);
    ~camera() override;

    QImage currentImage();
    QStringList availableCameraDescriptions() const;
    QList<QByteArray> availableCameraDevices() const;

    // The running device; the pane pauses it directly.
    cameraDevice *qcamera = nullptr;
    qVideoEncoder *encoder;
    CameraFrameGrabber *grabber;
    QByteArray deviceName;
    // Read by the thread that saves sensor frames.
    std::atomic<bool> active {false};
    videolabelclass *label;
    // Guards the label's frameImage, which the encoding thread copies.
    QMutex imageMutex;

signals:
    void signalCameraError(QString error);

public slots:
    void activateCamera(QString cameraName);
    void activateCamera(QVariant cameraName);
    void activateCamera(QByteArray cameraName);
    // From the thread that saves sensor frames.
    void slotEncode();
    // From the thread that finishes the recording.
    void slotStopEncoding(QString fileName);
    void slotCamTimeout(QImage Image);

private slots:
    void slotCameraError();

private:
    void replaceDevice(const QByteArray &name);
    void startCamera();
};

#endif
