// Camera list tests: a fresh settings folder per test (the key file
// follows the store), and the store read and written raw.
#ifndef CAMERAS_CAMERALISTTESTSUPPORT_H
#define CAMERAS_CAMERALISTTESTSUPPORT_H

#include "cameraliststore.h"
#include "camerastore.h"
#include "networkcameraentry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace cameralisttest {

// Points user-scope native settings at a temporary folder that is deleted with this object.
// QSettings objects that already exist keep their old path, so create this first in a test and
// keep it alive until the store is no longer used.
class StoreFolder
{
public:
    StoreFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

inline void writeRaw(const QString &key, const QVariant &value)
{
    // The QSettings object is local, so its destructor writes the change out before the function
    // returns and storeBytes can see it.
    QSettings store(camerastore::organization(), camerastore::application());
    store.setValue(key, value);
}

inline QString readRaw(const QString &key)
{
    QSettings store(camerastore::organization(), camerastore::application());
    // A missing key and a stored empty string both read as empty; hasRaw tells them apart.
    return store.value(key).toString();
}

inline bool hasRaw(const QString &key)
{
    QSettings store(camerastore::organization(), camerastore::application());
    return store.contains(key);
}

inline QByteArray storeBytes()
{
    QFile file(cameraliststore::storeFile());
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline NetworkCameraEntry entry(const QString &name, const QString &address = QStringLiteral("rtsp://127.0.0.1:8554/live"),
                                const QString &user = QString(), const QString &password = QString())
{
    NetworkCameraEntry e;
    e.name = name;
    e.address = address;
    e.username = user;
    e.password = password;
    return e;
}

} // namespace cameralisttest

#endif
