/*
 * Turns floating-point values into integers with a defined result for every input, and adds small
 * range and random helpers. The helpers in the unnamed namespace do the rounding, and the float
 * and long double overloads only forward to them. Float-to-integer casts go through
 * saturatingTruncate, except in roundToInt16At, which tests the range itself. seedRandom and
 * randomBetween share the C library's generator state.
 */
#include "numericconversions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr long double tolerance52 = 2.220446049250313080847263336181640625e-16L; // 2^-52
constexpr double tolerance23 = 1.1920928955078125e-07;                          // 2^-23

// Truncates toward zero into T, saturating at T's range; NaN gives nanResult.
template <typename T>
T saturatingTruncate(long double x, T nanResult = 0)
{
    // Must come first: NaN fails both range comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(x))
        return nanResult;
    const long double t = std::trunc(x);
    if (t <= static_cast<long double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // Where long double is no wider than double, the int64_t maximum rounds up to 2^63, so
    // equality has to saturate too.
    if (t >= static_cast<long double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(t);
}

long double awayFromZero(long double x)
{
    return x >= 0 ? x + 0.5L : x - 0.5L;
}

int32_t roundToIntAt(long double x)
{
    return saturatingTruncate<int32_t>(awayFromZero(x));
}

uint32_t roundToUInt32At(long double x)
{
    if (x < 0)
        return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(saturatingTruncate<int64_t>(x + 0.5L)));
}

int16_t roundToInt16At(long double x)
{
    const int16_t outside = std::numeric_limits<int16_t>::min(); // 0x8000
    if (std::isnan(x))
        return outside;
    const long double t = std::trunc(awayFromZero(x));
    // Tested after rounding: 32767.5 becomes 32768 and gives 0x8000, while -32768.4 becomes -32768
    // and still fits.
    if (t < -32768.0L || t > 32767.0L)
        return outside;
    return static_cast<int16_t>(t);
}

} // namespace

// A float widened to long double is exact; so are its sums with 0.5 in
// double at least, which is what the float overloads need.
int32_t roundToInt(float x) { return roundToIntAt(x); }
int32_t roundToInt(long double x) { return roundToIntAt(x); }
uint32_t roundToUInt32(float x) { return roundToUInt32At(x); }
uint32_t roundToUInt32(long double x) { return roundToUInt32At(x); }
int16_t roundToInt16(float x) { return roundToInt16At(x); }
int16_t roundToInt16(long double x) { return roundToInt16At(x); }

int32_t roundHalfUp(float x)
{
    return saturatingTruncate<int32_t>(static_cast<long double>(x) + 0.5L);
}

uint16_t clampRoundToUInt16(long double x)
{
    if (std::isnan(x) || x <= -tolerance52)
        return 0;
    if (x - 65535.0L >= tolerance52)
        return 65535;
    return saturatingTruncate<uint16_t>(x + 0.5L);
}

int16_t truncateNegativeDown16(float x)
{
    const int32_t t = saturatingTruncate<int16_t>(x);
    // Computed in 32 bits because -32768 gives -32769 here, which the next line clamps.
    const int32_t result = x < 0 ? t - 1 : t;
    return static_cast<int16_t>(result < -32768 ? -32768 : result);
}

int32_t truncateToInt(float x)
{
    return saturatingTruncate<int32_t>(x);
}

void seedRandom(uint16_t seed)
{
    std::srand(static_cast<unsigned>(seed));
}

float randomBetween(float a, float b)
{
    // glibc's rand() runs to 2^31 - 1; the low 15 bits are a uniform draw in
    // the 0 to 32767 that the formula divides by.
    const int r = std::rand() & 0x7FFF;
    const double f = double(a) + (double(b) - double(a)) * (r / 32767.0);
    // Reversed bounds end here or below: with a = 4 and b = 2, a draw of 0 gives f = 4 and returns
    // a; a draw of 32767 gives f = 2, fails this test and returns a below.
    if (f - double(b) >= tolerance23)
        return double(b) - double(a) > -tolerance23 ? b : a;
    return f - double(a) > -tolerance23 ? static_cast<float>(f) : a;
}

int32_t signOf(float x)
{
    if (x > 0)
        return 1;
    if (x < 0)
        return -1;
    return 0;
}

bool isInRange(float value, float lower, float upper)
{
    return double(value) - double(lower) > -tolerance23 && double(upper) - double(value) > -tolerance23;
}
