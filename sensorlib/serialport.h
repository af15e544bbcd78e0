// The library's one serial port. Used by the frame layer, the bootloader
// client and, for the host-side baud switch, by the serial reader.
#ifndef ORQ7318_SERIALPORT_H
#define ORQ7318_SERIALPORT_H

#include "orq7318.h"

ORQ7318_Result_kt serialPortOpen(uint8_kt portNumber, int32_t baudRate);
ORQ7318_Result_kt serialPortClose();
ORQ7318_Result_kt serialPortSetBaudRate(int32_t baudRate);
ORQ7318_Result_kt serialPortWrite(const uint8_kt *bytes, int32_t length);
ORQ7318_Result_kt serialPortRead(uint8_kt *buffer, uint32_kt capacity, uint32_kt *received);

// Who may use the port: a worker claims it before it opens the port and
// releases it when done. A claim while another owner holds it is refused;
// claiming again as the same owner succeeds. The plain open/close above do
// not look at the claim.
bool serialPortClaim(const void *owner);
void serialPortRelease(const void *owner);
const void *serialPortOwner();

#endif
