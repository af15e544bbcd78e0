// Width in metres of one range-profile bin, by product code (row) and
// modulation scheme (column).
#ifndef QUORVISTA_RANGEBINWIDTH_H
#define QUORVISTA_RANGEBINWIDTH_H

#include <QtGlobal>

extern const float rangeBinWidthTable[3][5];

// The row of 7326, of 7334, or the default row for any other product. A
// scheme outside 0 to 4 has no column: it takes column 0, with a debug line.
float rangeBinWidthFor(quint32 productCode, qint64 modulationScheme);

#endif
