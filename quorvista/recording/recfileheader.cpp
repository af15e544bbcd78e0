#include "recfileheader.h"

#include <QtEndian>
#include <cstring>

namespace recfile {

namespace {
// Offsets within the file header.
enum : int {
    OffMagic0 = 0, OffMagic1 = 4, OffFixed = 8, OffSoftware = 20, OffProduct = 32,
    OffVersions = 36, OffSerial = 64, OffPayload = 72, OffReserved = 76, OffMagic2 = 156,
    OffMagic3 = 160
};

void put32(QByteArray &out, int offset, uint32_kt value)
{
    qToLittleEndian<quint32>(value, out.data() + offset);
}

void put16(QByteArray &out, int offset, uint16_kt value)
{
    qToLittleEndian<quint16>(value, out.data() + offset);
}

uint32_kt get32(const char *data, int offset)
{
    return qFromLittleEndian<quint32>(data + offset);
}

uint16_kt get16(const char *data, int offset)
{
    return qFromLittleEndian<quint16>(data + offset);
}

void putVersion(QByteArray &out, int offset, const recVersion_t &v)
{
    put16(out, offset, v.ui16_major);
    put16(out, offset + 2, v.ui16_minorDigits);
    put16(out, offset + 4, v.ui16_minor);
}

recVersion_t getVersion(const char *data, int offset)
{
    return {get16(data, offset), get16(data, offset + 2), get16(data, offset + 4)};
}
} // namespace

QByteArray writeHeader(const recHeader_t &header)
{
    QByteArray out(HeaderSize, '\0');
    put32(out, OffMagic0, MagicA);
    put32(out, OffMagic1, MagicB);
    put32(out, OffFixed, 1);
    put32(out, OffFixed + 4, 3);
    put32(out, OffFixed + 8, 0);
    put32(out, OffSoftware, header.softwareMajor);
    put32(out, OffSoftware + 4, header.softwareMinorDigits);
    put32(out, OffSoftware + 8, header.softwareMinor);
    put32(out, OffProduct, header.productCode);
    putVersion(out, OffVersions, header.firmwareVersion);
    putVersion(out, OffVersions + 6, header.spareVersion1);
    putVersion(out, OffVersions + 12, header.spareVersion2);
    putVersion(out, OffVersions + 18, header.bootloaderVersion);
    qToLittleEndian<quint64>(header.serialNumber, out.data() + OffSerial);
    put32(out, OffPayload, header.payloadLength);
    for (int i = 0; i < 20; ++i)
        put32(out, OffReserved + 4 * i, header.reserved[i]);
    put32(out, OffMagic2, MagicA);
    put32(out, OffMagic3, MagicB);
    return out;
}

bool readHeader(const char *data, qint64 size, recHeader_t *header)
{
    if (!data || size < HeaderSize)
        return false;
    if (get32(data, OffMagic0) != MagicA || get32(data, OffMagic1) != MagicB
        || get32(data, OffMagic2) != MagicA || get32(data, OffMagic3) != MagicB)
        return false;
    recHeader_t h;
    std::memset(&h, 0, sizeof h);
    h.softwareMajor = get32(data, OffSoftware);
    h.softwareMinorDigits = get32(data, OffSoftware + 4);
    h.softwareMinor = get32(data, OffSoftware + 8);
    h.productCode = get32(data, OffProduct);
    h.firmwareVersion = getVersion(data, OffVersions);
    h.spareVersion1 = getVersion(data, OffVersions + 6);
    h.spareVersion2 = getVersion(data, OffVersions + 12);
    h.bootloaderVersion = getVersion(data, OffVersions + 18);
    h.serialNumber = qFromLittleEndian<quint64>(data + OffSerial);
    h.payloadLength = get32(data, OffPayload);
    for (int i = 0; i < 20; ++i)
        h.reserved[i] = get32(data, OffReserved + 4 * i);
    if (header)
        *header = h;
    return true;
}

} // namespace recfile
