// The video that belongs to a recording: the same path with the file name's
// suffix replaced by "avi" (run.1.bin -> run.1.avi, run -> run.avi). The
// recorder names the video this way and the player looks for it this way.
#ifndef QUORVISTA_VIDEONAME_H
#define QUORVISTA_VIDEONAME_H

#include <QString>

// A name that already ends in ".avi" (any case) is returned unchanged.
QString companionVideoName(const QString &recordingPath);

#endif
