// The machine's local cameras, behind a seam: the list of devices (name,
// description) and a device made for a name. By default Qt Multimedia
// answers (QCameraInfo, QCamera); a test installs a directory of its own for
// its lifetime. Nothing else in the program uses QCameraInfo or QCamera.
#ifndef QUORVISTA_CAMERADIRECTORY_H
#define QUORVISTA_CAMERADIRECTORY_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractVideoSurface;

struct cameraDeviceInfo {
    QString deviceName;
    QString description;
};

// One camera device. Lives in the GUI thread.
class cameraDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void unload() = 0;
    // The surface stays owned by the caller.
    virtual void setViewfinder(QAbstractVideoSurface *surface) = 0;
    virtual QString errorString() const = 0;

signals:
    void errorOccurred();
};

class cameraDirectory
{
public:
    virtual ~cameraDirectory() = default;
    virtual QList<cameraDeviceInfo> devices() const = 0;
    // A device for the name; an unknown or empty name gives a device that
    // never delivers pictures, as QCamera does.
    virtual cameraDevice *createDevice(const QByteArray &deviceName) = 0;

    // The installed directory, else Qt Multimedia's.
    static cameraDirectory &current();
    // Null restores the default. Not owned.
    static void install(cameraDirectory *directory);
};

#endif
