/*
 * Converts between radar frame numbers and video milliseconds without keeping any state. The frame
 * time from frameTimeForDuration feeds the other conversions, and positionForFrame ends in
 * clampPosition.
 */
#include "videoframemap.h"

#include <cmath>

namespace videoframemap {

double frameTimeForDuration(qint64 durationMs, int sensorFrames)
{
    if (sensorFrames <= 0)
        return 60.0;
    return double(durationMs) / double(sensorFrames);
}

int framesInVideo(qint64 durationMs, double frameTimeMs)
{
    // Written as a negation so that NaN is turned away too.
    if (!(frameTimeMs > 0.0))
        return 0;
    // Saturate: a corrupt video may claim any duration.
    return int(qBound(-2147483648.0, std::round(double(durationMs) / frameTimeMs), 2147483647.0));
}

bool frameInVideo(int frame, qint64 durationMs, double frameTimeMs)
{
    return frameTimeMs > 0.0 && frame > 0 && double(frame) <= double(durationMs) / frameTimeMs;
}

qint64 clampPosition(qint64 position, qint64 durationMs)
{
    if (position > durationMs)
        position = durationMs;
    // Testing the lower bound last makes a negative duration give 0.
    return position < 0 ? 0 : position;
}

qint64 positionForFrame(int frame, double frameTimeMs, int offsetMs, qint64 durationMs)
{
    // The product is formed in double because an int product could overflow.
    const double raw = double(frame) * frameTimeMs + double(offsetMs);
    // Saturate before the conversion: a huge frame number is no undefined cast.
    const double bounded = qBound(-2147483648.0, raw, 2147483647.0);
    return clampPosition(qint64(int(bounded)), durationMs);
}

int offsetForDelay(int delayFrames, double frameTimeMs)
{
    return int(qBound(-2147483648.0, double(delayFrames) * frameTimeMs, 2147483647.0));
}

} // namespace videoframemap
