/*
 * Maps floating-point input to pixels and class numbers, ordering the comparisons so that NaN and
 * infinities get a defined result.
 */
#include "pixelmath.h"

#include <climits>
#include <cmath>

namespace pixelmath {

int toPixel(double value)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

int powerClass(float power)
{
    // Each upper end belongs to its class; anything that passes every test
    // (above 60, +inf, NaN) is the top class.
    static const float upperEnds[] = {-25.0f, 0.0f, 1.0f, 5.0f, 10.0f, 20.0f, 25.0f,
                                      30.0f, 35.0f, 40.0f, 45.0f, 50.0f, 55.0f, 60.0f};
    if (power < -45.0f)
        return 0;
    // A power of 3 passes the ends -25, 0 and 1, then stops at 5 with class 4.
    int cls = 1;
    for (float upper : upperEnds) {
        if (power <= upper)
            return cls;
        ++cls;
    }
    return 15;
}

int speedClass(float velocity)
{
    const float speed = std::fabs(velocity);
    // Negated so that NaN lands here too, as do speeds below 0.01. A velocity of -1.2 goes on and
    // gets class 2.
    if (!(speed >= 0.01f && speed <= 3.0f))
        return 6;
    static const float upperEnds[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    int cls = 0;
    for (float upper : upperEnds) {
        if (speed <= upper)
            return cls;
        ++cls;
    }
    return 6;
}

double effectiveLength(double distance)
{
    // Zero, negative values and NaN come back unchanged.
    return (distance > 0 && distance < 0.001) ? 1.0 : distance;
}

} // namespace pixelmath
