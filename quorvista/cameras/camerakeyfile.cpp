/*
 * Keeps one key of fixed length in a file beside the store. forSaving() reuses a key that read()
 * accepts and otherwise makes and writes a new one, so repeated saves keep the same key and
 * passwords stored earlier can still be decrypted.
 */
#include "camerakeyfile.h"

#include "passwordprotection.h"
#include "safefile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace camerakeyfile {

QString pathFor(const QString &storeFile)
{
    return storeFile + QStringLiteral(".key");
}

QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Asking for one byte more than a key exposes a file that is too long: it yields keyBytes + 1
    // bytes and fails the size test.
    const QByteArray key = file.read(passwordprotection::keyBytes + 1);
    return key.size() == passwordprotection::keyBytes ? key : QByteArray();
}

QByteArray forSaving(const QString &path)
{
    const QByteArray present = read(path);
    if (!present.isEmpty())
        return present;
    const QByteArray key = passwordprotection::newKey();
    if (key.isEmpty())
        return QByteArray();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A key that cannot be read or is not one goes; the passwords it
    // protected are lost with it.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        QFile::remove(path);
    QFile file;
    QString error;
    if (!safefile::createExclusive(file, path, &error)) {
        qDebug() << "camera key file:" << error;
        return QByteArray();
    }
    if (file.write(key) != key.size() || !file.flush()) {
        qDebug() << "camera key file: cannot write it";
        file.close();
        QFile::remove(path);
        return QByteArray();
    }
    file.close();
    return key;
}

} // namespace camerakeyfile
