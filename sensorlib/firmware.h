// Firmware download internals: the image file check and the XMODEM-1K
// sender behind ORQ7318_update_firmware.
#ifndef ORQ7318_FIRMWARE_H
#define ORQ7318_FIRMWARE_H

#include "orq7318.h"

enum {
    FIRMWARE_MAX_SIZE = 925696,
    XMODEM_DATA_SIZE = 1024,
    XMODEM_BLOCK_SIZE = XMODEM_DATA_SIZE + 5, // STX, number, complement, data, CRC high, CRC low
    XMODEM_STX = 0x02,
    XMODEM_EOT = 0x04,
    XMODEM_ACK = 0x06,
    XMODEM_NAK = 0x15,
    XMODEM_CAN = 0x18,
    XMODEM_CRC_REQUEST = 0x43
};

// Reads the file at path into image (FIRMWARE_MAX_SIZE bytes, zero-filled)
// and checks its CRC-32 trailer, narrating on stdout/stderr. 0 with *size
// set, or 1024, 1028 to 1031.
ORQ7318_Result_kt firmwareReadFile(const char *path, uint8_kt *image, uint32_kt *size);

// True when the last four bytes are the little-endian CRC-32 of the rest.
bool firmwareTrailerValid(const uint8_kt *image, uint32_kt size);

// Block `index` (0-based) of image: number index + 1 modulo 256, the data
// filled up with zeros, the CRC-16 high byte first.
void xmodemBuildBlock(const uint8_kt *image, uint32_kt size, uint32_kt index, uint8_kt block[XMODEM_BLOCK_SIZE]);

ORQ7318_Result_kt xmodemSendFile(const uint8_kt *image, uint32_kt size);

#endif
