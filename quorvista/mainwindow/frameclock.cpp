/*
 * Answers each time query from one shared replaceable function, or from the system clock in
 * seconds while that is empty.
 */
#include "frameclock.h"

#include <QDateTime>

namespace {

// The local static is built on first use, so a clock can be installed even during static
// initialisation.
std::function<double()> &source()
{
    static std::function<double()> installed;
    return installed;
}

} // namespace

double FrameClock::now()
{
    if (source())
        return source()();
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void FrameClock::setSource(std::function<double()> clock)
{
    source() = std::move(clock);
}
