// Version texts shown for a sensor or a recording: "1.005".
#ifndef QUORVISTA_VERSIONTEXT_H
#define QUORVISTA_VERSIONTEXT_H

#include <QString>

// The most minor digits a 16-bit minor number has: the digit count comes
// from the sensor or a file and is only a padding width, so a damaged one
// must not put thousands of zeros into a label.
constexpr quint16 maxVersionMinorDigits = 5;

// Major, ".", minor padded with zeros to minorDigits (at most five), never cut.
QString sensorVersionText(quint16 major, quint16 minor, quint16 minorDigits);

#endif
