// The recording header: what a data-stream file tells about the program and
// the sensor it was recorded with. Built by the main window, written into the
// file header by the recorder, read back by playback.
#ifndef QUORVISTA_RECHEADER_H
#define QUORVISTA_RECHEADER_H

#include "orq7318.h"

#include <QMetaType>
#include <cstddef>

// A version triple in the order the recording keeps it, which is not the
// order of the sensor's identification record.
struct recVersion_t {
    uint16_kt ui16_major;
    uint16_kt ui16_minorDigits;
    uint16_kt ui16_minor;
};

// Natural alignment: 136 bytes, the last 4 of them padding.
struct recHeader_t {
    uint32_kt softwareMajor;
    uint32_kt softwareMinorDigits;
    uint32_kt softwareMinor;
    uint32_kt productCode;
    recVersion_t firmwareVersion;
    recVersion_t spareVersion1;
    recVersion_t spareVersion2;
    recVersion_t bootloaderVersion;
    uint64_kt serialNumber;
    uint32_kt payloadLength;
    uint32_kt reserved[20];
};

static_assert(sizeof(recVersion_t) == 6, "version triple");
static_assert(offsetof(recHeader_t, firmwareVersion) == 16, "recording header layout");
static_assert(offsetof(recHeader_t, bootloaderVersion) == 34, "recording header layout");
static_assert(offsetof(recHeader_t, serialNumber) == 40, "recording header layout");
static_assert(offsetof(recHeader_t, payloadLength) == 48, "recording header layout");
static_assert(offsetof(recHeader_t, reserved) == 52, "recording header layout");
static_assert(sizeof(recHeader_t) == 136, "recording header size");

// The one conversion from the identification's {major, minor, minorDigits}
// to the recording's {major, minorDigits, minor}.
recVersion_t recVersionFromRecord(const ORQ7318_Version_kt &version);

Q_DECLARE_METATYPE(recHeader_t)

#endif
