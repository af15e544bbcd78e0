// Local cameras for tests: a camera directory that lists fake devices and
// records what is done to them; frames are fed to the viewfinder surface.
#ifndef CAMERAS_FAKECAMERAS_H
#define CAMERAS_FAKECAMERAS_H

#include "cameradirectory.h"

#include <QAbstractVideoSurface>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QVideoFrame>

namespace fakecameras {

class Directory;

class Device : public cameraDevice
{
public:
    // The directory has to outlive the device: start(), stop(), unload() and the destructor all
    // write to it. The tests see to this by declaring the Directory before the camera that holds
    // the device.
    Device(const QByteArray &deviceName, Directory *directory);
    ~Device() override;
    void start() override;
    void stop() override;
    void unload() override;
    void setViewfinder(QAbstractVideoSurface *viewfinder) override { surface = viewfinder; }
    QString errorString() const override { return error; }

    // What a camera would deliver.
    bool present(const QImage &image) { return surface && surface->present(QVideoFrame(image)); }
    // The text is stored before the signal goes out, so a slot that calls errorString() already
    // gets it.
    void fail(const QString &text)
    {
        error = text;
        emit errorOccurred();
    }

    QByteArray name;
    // Not owned. While it is null, present() returns false and delivers nothing.
    QAbstractVideoSurface *surface = nullptr;
    QString error;

private:
    Directory *owner;
};

// Installed for its lifetime.
class Directory : public cameraDirectory
{
public:
    explicit Directory(const QList<cameraDeviceInfo> &list = {{"fake0", "First fake camera"},
                                                               {"fake1", "Second fake camera"}})
        : listed(list)
    {
        cameraDirectory::install(this);
    }
    // Installs null, not whatever was installed before, so directories cannot be nested.
    ~Directory() override { cameraDirectory::install(nullptr); }

    QList<cameraDeviceInfo> devices() const override { return listed; }
    cameraDevice *createDevice(const QByteArray &deviceName) override
    {
        auto *device = new Device(deviceName, this);
        events << QStringLiteral("create ") + QString::fromUtf8(deviceName);
        last = device;
        ++alive;
        maxAlive = qMax(maxAlive, alive);
        return device;
    }
    // Matches whole events, verb and name, such as "start fake0".
    int count(const QString &event) const { return events.count(event); }

    QList<cameraDeviceInfo> listed;
    QStringList events;
    // Turns null once the device is deleted, so a test can check that it still exists.
    QPointer<Device> last;
    int alive = 0;
    // The highest value alive has reached: creating a second device before deleting the first
    // would leave 2 here.
    int maxAlive = 0;
};

inline Device::Device(const QByteArray &deviceName, Directory *directory) : name(deviceName), owner(directory) {}
// Defined down here because the bodies need the complete Directory, which is only declared above
// Device.
inline Device::~Device()
{
    owner->events << QStringLiteral("delete ") + QString::fromUtf8(name);
    --owner->alive;
}
inline void Device::start() { owner->events << QStringLiteral("start ") + QString::fromUtf8(name); }
inline void Device::stop() { owner->events << QStringLiteral("stop ") + QString::fromUtf8(name); }
inline void Device::unload() { owner->events << QStringLiteral("unload ") + QString::fromUtf8(name); }

// Top half red, bottom half blue.
inline QImage twoTone(const QSize &size = QSize(640, 480))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // For 480 lines, 0 to 239 turn red and 240 to 479 stay blue; with an odd height the middle
    // line stays blue.
    for (int y = 0; y < size.height() / 2; ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

} // namespace fakecameras

#endif
