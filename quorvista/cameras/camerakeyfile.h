// The key of the stored camera passwords, in a private file beside the
// store (the store's file name with ".key").
#ifndef QUORVISTA_CAMERAKEYFILE_H
#define QUORVISTA_CAMERAKEYFILE_H

#include <QByteArray>
#include <QString>

namespace camerakeyfile {

QString pathFor(const QString &storeFile);

// The key, or empty when the file is missing, unreadable or not a key.
QByteArray read(const QString &path);

// The key for a save: the present one when it is good, else a new one
// written in place of whatever was there. Empty when none can be written.
QByteArray forSaving(const QString &path);

} // namespace camerakeyfile

#endif
