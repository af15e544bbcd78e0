/*
 * Hands out camera devices through one replaceable directory: current() answers with the installed
 * directory, or with a built-in one over Qt Multimedia when none is installed. The built-in
 * directory's devices each wrap a QCamera and pass its errors on as errorOccurred().
 */
#include "cameradirectory.h"

#include <QCamera>
#include <QCameraInfo>

#include <atomic>

namespace {

class qtCameraDevice : public cameraDevice
{
public:
    explicit qtCameraDevice(const QByteArray &deviceName) : device(deviceName)
    {
        // The error code is dropped, as the signal carries no argument; a receiver asks
        // errorString() for the text.
        connect(&device, QOverload<QCamera::Error>::of(&QCamera::errorOccurred), this,
                &cameraDevice::errorOccurred);
    }
    void start() override { device.start(); }
    void stop() override { device.stop(); }
    void unload() override { device.unload(); }
    void setViewfinder(QAbstractVideoSurface *surface) override { device.setViewfinder(surface); }
    QString errorString() const override { return device.errorString(); }

private:
    QCamera device;
};

class qtCameraDirectory : public cameraDirectory
{
public:
    QList<cameraDeviceInfo> devices() const override
    {
        QList<cameraDeviceInfo> list;
        const QList<QCameraInfo> cameras = QCameraInfo::availableCameras();
        for (const QCameraInfo &info : cameras)
            list.append({info.deviceName(), info.description()});
        return list;
    }
    // The device is made without a parent, so the caller has to delete it.
    cameraDevice *createDevice(const QByteArray &deviceName) override { return new qtCameraDevice(deviceName); }
};

std::atomic<cameraDirectory *> installed {nullptr};

} // namespace

cameraDirectory &cameraDirectory::current()
{
    static qtCameraDirectory system;
    // One read into a local, so that the test and the dereference use the same pointer even if
    // install() runs in between.
    cameraDirectory *directory = installed;
    return directory ? *directory : system;
}

void cameraDirectory::install(cameraDirectory *directory)
{
    installed = directory;
}
