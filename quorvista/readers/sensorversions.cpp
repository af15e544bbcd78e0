/*
 * Checks the three version triples of an identification in place, judging each by its major number
 * alone; exactly 1000 still passes.
 */
#include "sensorversions.h"

namespace {

void cleanUp(ORQ7318_Version_kt &version)
{
    if (version.ui16_major > 1000) {
        version.ui16_major = 0;
        version.ui16_minor = 0;
        version.ui16_minorDigits = 3;
    }
}

} // namespace

void cleanUpVersions(ORQ7318_Identification_kt &identification)
{
    cleanUp(identification.firmwareVersion);
    cleanUp(identification.bootloaderVersion);
    cleanUp(identification.spareVersion);
}
