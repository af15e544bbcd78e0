/*
 * Keeps one directory per key in QSettings and checks that it exists on reading, not on storing.
 */
#include "lastdirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const char kOrganisation[] = "Korvanex";
const char kApplication[] = "Trelvanomedia";
} // namespace

QString loadLastDirectory(const QString &key)
{
    const QString dir = QSettings(kOrganisation, kApplication).value(key).toString();
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        return dir;
    return QDir::homePath();
}

void saveLastDirectory(const QString &key, const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    // For /data/run/a.rec this stores /data/run; the file itself need not exist.
    QSettings(kOrganisation, kApplication).setValue(key, QFileInfo(filePath).absolutePath());
}
