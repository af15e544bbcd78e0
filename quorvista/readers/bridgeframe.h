// Frames of the network bridge, both directions:
//   0x02, reserved, function code, reserved, reserved, payload length
//   (32-bit little-endian), payload, CRC-16/X-25 high byte first, 0x03.
// The CRC covers the L + 6 bytes after the start byte: the bridge's own
// software computes it that way, so the last two payload bytes are not
// protected. Plain functions, no state.
#ifndef BRIDGEFRAME_H
#define BRIDGEFRAME_H

#include <QByteArray>
#include <QMetaType>
#include <QtGlobal>

enum PC_Functioncode_t : quint8 {
    PC_REQ_POINTCLOUD = 1,
    PC_RSP_POINTCLOUD = 2,
    PC_REQ_RANGEPROFILE = 3,
    PC_RSP_RANGEPROFILE = 4,
    PC_REQ_IDENTIFICATION = 5,
    PC_RSP_IDENTIFICATION = 6,
    PC_REQ_MODULATIONSCHEME = 7,
    PC_MODULATIONSCHEME = 8, // reply to 7, and the write request
    PC_REQ_RANGEOFFSET = 9,
    PC_RSP_RANGEOFFSET = 10,
    PC_REQ_FILTERPARAMETER = 11,
    PC_FILTERPARAMETER = 12, // reply to 11, and the write request
    PC_WRITE_APPLICATIONSETTINGS = 15
};
Q_DECLARE_METATYPE(PC_Functioncode_t)

enum : quint32 {
    BRIDGE_HEADER_SIZE = 9,       // start byte to the end of the length field
    BRIDGE_FRAME_OVERHEAD = 12,   // header, checksum and end byte
    BRIDGE_MAX_ENCODABLE = 65529, // the checksum count is 16 bits wide
    BRIDGE_MAX_PAYLOAD = 1228     // the point cloud, the largest record in use
};

// CRC-16/X-25, table-driven; 0 for a count of 0.
quint16 frameChecksum(const quint8 *data, quint16 count);

// Writes the L + 12 bytes of a frame to destination, which must hold them.
// False (and nothing written) for a null destination, a null payload with
// L > 0, or an L whose checksum span does not fit 16 bits.
bool encodeFrame(quint8 reserved1, PC_Functioncode_t functioncode, quint8 reserved3, quint8 reserved4,
                 const quint8 *payload, quint32 payloadLength, quint8 *destination, quint32 *frameLength);

// True when received is one valid frame: start and end byte, and the
// checksum over offsets 1 to n - 6 matches the one stored before the end
// byte. Sets the function code, L and a copy of all received bytes (the
// payload starts at offset 9). A mismatch is logged with the length.
bool checkFrame(PC_Functioncode_t *functioncode, const QByteArray &received, QByteArray *frameCopy,
                quint32 *payloadLength);

// L of a frame whose first nine bytes are in; 0 when fewer are.
quint32 framePayloadLength(const QByteArray &bytes);

// Copies the payload of a checked frame into a record of recordSize bytes,
// never more than the record holds, than L says or than the frame carries.
// Returns the number of bytes copied.
quint32 copyFramePayload(const QByteArray &frame, quint32 payloadLength, void *record, quint32 recordSize);

#endif
