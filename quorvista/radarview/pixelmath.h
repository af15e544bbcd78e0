// Number rules of the radar view that must hold for any float from the wire
// or any zoom: no undefined conversion, no NaN reaching an index.
#ifndef PIXELMATH_H
#define PIXELMATH_H

namespace pixelmath {

constexpr float unsetPosition = -9999.0f;

// Truncates towards zero like a cast, but saturates at the int range and
// maps NaN to 0.
int toPixel(double value);

// 0 to 15 by power in dB; NaN and +inf take 15, -inf takes 0.
int powerClass(float power);

// 0 to 6 by the absolute velocity in m/s; NaN and infinities take 6.
int speedClass(float velocity);

// A line's length in image pixels for the scale rule: tiny positive
// distances count as 1.
double effectiveLength(double distance);

inline bool isSet(float value) { return value != unsetPosition; }

} // namespace pixelmath

#endif
