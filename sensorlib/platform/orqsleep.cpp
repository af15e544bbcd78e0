/*
 * Scales the fixed waits and sleeps them. The factor sits in one atomic, set from the environment
 * on first use and replaced by orqSetTimeScale.
 */
#include "orqsleep.h"

#include "numtext.h"

#include <QtGlobal>
#include <atomic>
#include <climits>
#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QThread>
#endif

namespace {

double scaleFromEnvironment()
{
    double scale = 1.0;
    const QString text = qEnvironmentVariable("ORQ_TIME_SCALE");
    // The negated comparison also turns away NaN, which a plain scale < 0.0 would let through.
    if (text.isEmpty() || !orqParseDouble(text, &scale) || !(scale >= 0.0) || std::isinf(scale))
        return 1.0;
    return scale;
}

std::atomic<double> &scaleValue()
{
    static std::atomic<double> scale{scaleFromEnvironment()};
    return scale;
}

} // namespace

void orqSetTimeScale(double scale)
{
    if (scale >= 0.0 && !std::isinf(scale))
        scaleValue().store(scale);
}

double orqTimeScale()
{
    return scaleValue().load();
}

int orqScaledMs(int ms)
{
    if (ms <= 0)
        return 0;
    // Rounding up keeps short waits alive: 5 ms at 0.01 is 0.05 and sleeps 1 ms.
    const double scaled = std::ceil(double(ms) * orqTimeScale());
    return scaled >= double(INT_MAX) ? INT_MAX : int(scaled);
}

void orqSleepMs(int ms)
{
    const int scaled = orqScaledMs(ms);
    if (scaled <= 0)
        return;
#ifdef Q_OS_WIN
    Sleep(DWORD(scaled));
#else
    QThread::msleep(unsigned(scaled));
#endif
}
