/*
 * Builds a recording's header from the window's texts and numbers. Program, firmware and
 * bootloader versions all pass through recVersionFromText, so they share one parsing rule and one
 * fallback.
 */
#include "recordingheader.h"

#include "numtext.h"
#include "quorvistaversion.h"

#include <cstring>

recVersion_t recVersionFromText(const QString &text)
{
    recVersion_t version{0, 3, 0};
    quint16 major = 0;
    quint16 minor = 0;
    quint16 digits = 0;
    if (orqParseVersion(text, &major, &minor, &digits)) {
        // Copied only after a successful parse, so a rejected text leaves the whole default
        // triple.
        version.ui16_major = major;
        version.ui16_minorDigits = digits;
        version.ui16_minor = minor;
    }
    return version;
}

recHeader_t buildRecordingHeader(const RecordingHeaderSource &source)
{
    recHeader_t header{};
    // Fixed decimals keep trailing zeros, which count as minor digits: 1.5 at three decimals is
    // read as 1.500.
    const recVersion_t software
        = recVersionFromText(QString::number(quorvistaVersion, 'f', quorvistaVersionDecimals));
    header.softwareMajor = software.ui16_major;
    header.softwareMinorDigits = software.ui16_minorDigits;
    header.softwareMinor = software.ui16_minor;
    header.productCode = source.productCode;
    header.firmwareVersion = recVersionFromText(source.firmwareText);
    header.spareVersion1 = {0, 1, 0};
    header.spareVersion2 = {0, 0, 0};
    header.bootloaderVersion = recVersionFromText(source.bootloaderText);
    bool ok = false;
    const uint serial = source.serialNumberText.toUInt(&ok);
    header.serialNumber = ok ? serial : 0;
    header.payloadLength = ORQ7318_FRAME_PAIR_SIZE;
    static_assert(sizeof(float) == sizeof(header.reserved[0]), "float bits in a reserved word");
    // Copies the bit pattern, since assigning to an integer word would convert the value and lose
    // its fraction.
    std::memcpy(&header.reserved[0], &source.rangeOffset, sizeof(float));
    header.reserved[1] = source.modulationScheme;
    return header;
}
