// The time key of a displayed frame: seconds since the Unix epoch as a
// double. Tests install a clock of their own to step through time windows.
#ifndef QUORVISTA_FRAMECLOCK_H
#define QUORVISTA_FRAMECLOCK_H

#include <functional>

namespace FrameClock {

// Now in milliseconds since the epoch / 1000.0, or the installed clock.
double now();
// An empty function puts the system clock back.
void setSource(std::function<double()> source);

} // namespace FrameClock

#endif
