// Text of the two CSV exports that run beside a recording: one header line
// and one row per frame, ';' after every value, CR LF at the end of each
// line, plain ASCII.
#ifndef QUORVISTA_CSVFORMAT_H
#define QUORVISTA_CSVFORMAT_H

#include "orq7318.h"

#include <QByteArray>

namespace csvformat {

// 6 significant digits, no trailing zeros, exponent below 1e-4 and from 1e6.
QByteArray number(float value);

QByteArray pointCloudHeader();                                   // 609 columns
QByteArray pointCloudRow(const ORQ7318_PointCloud_kt &cloud);    // all 100 point groups
QByteArray rangeProfileHeader();                                 // 258 columns
QByteArray rangeProfileRow(const ORQ7318_RangeProfile_kt &profile);

} // namespace csvformat

#endif
