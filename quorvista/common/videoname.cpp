#include "videoname.h"

QString companionVideoName(const QString &recordingPath)
{
    // Only the last path element counts: a dot in a folder name is no suffix.
    const int slash = qMax(recordingPath.lastIndexOf(QLatin1Char('/')),
                           recordingPath.lastIndexOf(QLatin1Char('\\')));
    const int dot = recordingPath.lastIndexOf(QLatin1Char('.'));
    if (dot > slash + 1) {
        if (recordingPath.mid(dot + 1).compare(QLatin1String("avi"), Qt::CaseInsensitive) == 0)
            return recordingPath;
        return recordingPath.left(dot) + QLatin1String(".avi");
    }
    return recordingPath + QLatin1String(".avi");
}
