/*
 * Limits the padding width to five digits before orqFormatVersion builds the text.
 */
#include "versiontext.h"

#include "numtext.h"

#include <QtGlobal>

QString sensorVersionText(quint16 major, quint16 minor, quint16 minorDigits)
{
    return orqFormatVersion(major, minor, qMin(minorDigits, maxVersionMinorDigits));
}
