/*
 * Loads and saves the camera list in QSettings as a count and numbered values, each encoded by
 * cameralistcodec under the key from camerakeyfile. load() just reads that key, while save() may
 * create it. save() encodes the whole list before it touches the store, so a password that cannot
 * be protected leaves the stored list as it was.
 */
#include "cameraliststore.h"

#include "camerakeyfile.h"
#include "cameralistcodec.h"
#include "camerastore.h"
#include "safefile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>

namespace cameraliststore {

namespace {

const QString countKey = QStringLiteral("NrOfCams");
const QString entryPrefix = QStringLiteral("Cam");
constexpr QFileDevice::Permissions privateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// QSettings keeps the mode of a file it rewrites, so a store made private
// before its first write stays private.
void createPrivately(const QString &path)
{
    // An existing store is left alone here; save() sets its mode after writing.
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file;
    if (safefile::createExclusive(file, path))
        file.close();
}

} // namespace

QString storeFile()
{
    // Asking QSettings itself keeps this path equal to the file that load() and save() work on.
    return QSettings(camerastore::organization(), camerastore::application()).fileName();
}

QString keyFile()
{
    return camerakeyfile::pathFor(storeFile());
}

QList<NetworkCameraEntry> load()
{
    QSettings store(camerastore::organization(), camerastore::application());
    bool ok = false;
    const int count = store.value(countKey).toInt(&ok);
    QList<NetworkCameraEntry> list;
    // A missing or non-numeric count leaves ok false and gives an empty list, as does a count of
    // zero or less.
    if (!ok || count <= 0)
        return list;
    // Only the keys present below the count, in index order: a damaged
    // count of 2^31 - 1 must not mean two billion lookups.
    static const QRegularExpression entryKey(QStringLiteral("^Cam(0|[1-9][0-9]{0,9})$"));
    // Sorted by number, so Cam10 follows Cam9; sorted as text it would come right after Cam1.
    QMap<qint64, QString> keys;
    for (const QString &key : store.childKeys()) {
        const QRegularExpressionMatch m = entryKey.match(key);
        if (!m.hasMatch())
            continue;
        // The pattern admits ten digits, more than an int holds: 9999999999 fits a qint64 and is
        // then dropped by the comparison with the count.
        const qint64 index = m.captured(1).toLongLong();
        if (index < count)
            keys.insert(index, key);
    }
    const QByteArray key = camerakeyfile::read(keyFile());
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        NetworkCameraEntry entry;
        switch (cameralistcodec::decode(store.value(it.value()).toString(), key, &entry)) {
        case cameralistcodec::Decoded::Skipped:
            // Continues the for loop, so nothing is appended and later entries move up: with Cam1
            // skipped, Cam2 lands at list index 1.
            continue;
        case cameralistcodec::Decoded::EntryWithoutPassword:
            qDebug() << "camera list: the stored password of" << it.value() << "cannot be decrypted";
            break;
        case cameralistcodec::Decoded::Entry:
            break;
        }
        list.append(entry);
    }
    return list;
}

bool save(const QList<NetworkCameraEntry> &list)
{
    const QString path = storeFile();
    const QByteArray key = camerakeyfile::forSaving(camerakeyfile::pathFor(path));
    if (key.isEmpty()) {
        qDebug() << "camera list: no key for the passwords, the list is not saved";
        return false;
    }
    QStringList values;
    for (const NetworkCameraEntry &entry : list) {
        const QString value = cameralistcodec::encode(entry, key);
        if (value.isEmpty()) {
            qDebug() << "camera list: a password cannot be protected, the list is not saved";
            return false;
        }
        values << value;
    }
    createPrivately(path);
    {
        // The enclosing block destroys this object, and so ends its writing, before the
        // permissions are set below.
        QSettings store(camerastore::organization(), camerastore::application());
        store.setValue(countKey, values.size());
        for (int i = 0; i < values.size(); ++i)
            store.setValue(entryPrefix + QString::number(i), values.at(i));
        // Entries of a longer list before would keep their passwords.
        static const QRegularExpression anyEntryKey(QStringLiteral("^Cam[0-9]+$"));
        // childKeys() returns a list of its own, so remove() inside the loop does not disturb the
        // iteration.
        for (const QString &k : store.childKeys()) {
            if (!anyEntryKey.match(k).hasMatch())
                continue;
            bool small = false;
            const qint64 index = k.mid(entryPrefix.size()).toLongLong(&small);
            // After a save of two entries Cam0 and Cam1 stay and Cam2 goes. A number too long for
            // a qint64 leaves small false and its key goes too.
            if (!small || index >= values.size())
                store.remove(k);
        }
        store.sync();
    }
    // Stores written before they were made private.
    QFile::setPermissions(path, privateMode);
    return true;
}

} // namespace cameraliststore
