// Rounding and range helpers on float and long double. Sums are formed at
// least in double (a float argument is widened first), so nothing is rounded
// to the argument's type before the final conversion.
//
// A plain float-to-integer conversion of NaN, of infinity or of a value
// beyond the target type is undefined; here every such case has a result:
// NaN gives 0 (0x8000 from roundToInt16) and values beyond the range
// saturate, unless the function's own rule says otherwise.
#ifndef QUORVISTA_NUMERICCONVERSIONS_H
#define QUORVISTA_NUMERICCONVERSIONS_H

#include <cstdint>

// Halves away from zero: 2.5 -> 3, -2.5 -> -3.
int32_t roundToInt(float x);
int32_t roundToInt(long double x);
// 0 below zero; otherwise x + 0.5 truncated to 64 bits, of which the low
// 32 bits are the result (4294967296.0 gives 0). Beyond the 64-bit range the
// truncation saturates at 2^63 - 1, so the result is 0xFFFFFFFF.
uint32_t roundToUInt32(float x);
uint32_t roundToUInt32(long double x);
// Halves away from zero; outside the 16-bit range (and NaN) the bit pattern
// 0x8000.
int16_t roundToInt16(float x);
int16_t roundToInt16(long double x);
// x + 0.5 truncated toward zero: -2.5 -> -2, -1.7 -> -1.
int32_t roundHalfUp(float x);
// 0 at or below -2^-52, 65535 from 65535 + 2^-52 up, else rounded half up.
uint16_t clampRoundToUInt16(long double x);
// Truncated toward zero, minus 1 below zero: -0.5 -> -1, -2.0 -> -3. The
// result saturates at the 16-bit range.
int16_t truncateNegativeDown16(float x);
int32_t truncateToInt(float x);

// The process-wide C library generator.
void seedRandom(uint16_t seed);
// A draw between a and b from rand(), taken as 0 to 32767 on any C library.
// With a <= b the result lies in [a, b]; with a > b it is a.
float randomBetween(float a, float b);

// 1, -1, or 0 for zero, negative zero and NaN.
int32_t signOf(float x);
// lower <= value <= upper, with a tolerance of 2^-23.
bool isInRange(float value, float lower, float upper);

#endif
