/*
 * Looks up a bin width by product row and scheme column.
 */
#include "rangebinwidth.h"

#include <QDebug>

const float rangeBinWidthTable[3][5] = {
    {0.04998752f, 0.04998752f, 0.04998752f, 0.04998752f, 0.0f},
    {0.0439496f, 0.0439496f, 0.13181f, 0.363196f, 0.0f},
    {0.0439496f, 0.0439496f, 0.13181f, 0.174014f, 0.0f},
};

float rangeBinWidthFor(quint32 productCode, qint64 modulationScheme)
{
    const int row = productCode == 7326 ? 1 : productCode == 7334 ? 2 : 0;
    // Checked before indexing: -1 or 5 would read outside the row's five columns. Scheme 4 is
    // valid and yields 0.
    if (modulationScheme < 0 || modulationScheme > 4) {
        qDebug() << "range bin width: no column for modulation scheme" << modulationScheme
                 << "- taking column 0";
        modulationScheme = 0;
    }
    return rangeBinWidthTable[row][modulationScheme];
}
