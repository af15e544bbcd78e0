// How radar frames map onto the video of a recording: pure arithmetic, kept
// apart from the player so that it can be checked as a table.
#ifndef QUORVISTA_VIDEOFRAMEMAP_H
#define QUORVISTA_VIDEOFRAMEMAP_H

#include <QtGlobal>

namespace videoframemap {

// Video time per radar frame once the duration is known: duration spread
// over the recording's frames; 60 ms while the frame count is unknown (-1)
// or not positive, so that no division by zero reaches the positions.
double frameTimeForDuration(qint64 durationMs, int sensorFrames);

// Radar frames the video covers: duration / frameTime, halves away from
// zero, saturated to the int range; 0 when the frame time is not positive.
int framesInVideo(qint64 durationMs, double frameTimeMs);

// Whether radar frame `frame` lies within the video: 1 to duration /
// frameTime (not rounded); never without a positive frame time.
bool frameInVideo(int frame, qint64 durationMs, double frameTimeMs);

// Position of radar frame `frame`: frame x frameTime + offset, truncated
// toward zero, then clamped to [0, duration].
qint64 positionForFrame(int frame, double frameTimeMs, int offsetMs, qint64 durationMs);

// The offset in ms of a delay counted in frames, truncated toward zero.
int offsetForDelay(int delayFrames, double frameTimeMs);

// Clamps a position to [0, duration].
qint64 clampPosition(qint64 position, qint64 durationMs);

} // namespace videoframemap

#endif
