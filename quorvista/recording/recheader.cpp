/*
 * Copies by member name, since the two structs order their fields differently.
 */
#include "recheader.h"

recVersion_t recVersionFromRecord(const ORQ7318_Version_kt &version)
{
    recVersion_t v;
    v.ui16_major = version.ui16_major;
    v.ui16_minorDigits = version.ui16_minorDigits;
    v.ui16_minor = version.ui16_minor;
    return v;
}
