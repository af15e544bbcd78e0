// Table-driven CRC-16/XMODEM, CRC-32 (zlib) and CRC-32C (slicing-by-8).
#include "orq7318_internal.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<uint16_kt, 256> makeCrc16Table()
{
    std::array<uint16_kt, 256> table{};
    for (uint32_kt i = 0; i < 256; ++i) {
        uint32_kt crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) ? (crc << 1) ^ 0x1021u : crc << 1;
        table[i] = uint16_kt(crc);
    }
    return table;
}

constexpr std::array<uint32_kt, 256> makeReflectedTable(uint32_kt polynomial)
{
    std::array<uint32_kt, 256> table{};
    for (uint32_kt i = 0; i < 256; ++i) {
        uint32_kt crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ polynomial : crc >> 1;
        table[i] = crc;
    }
    return table;
}

using SliceTables = std::array<std::array<uint32_kt, 256>, 8>;

constexpr SliceTables makeCrc32cTables()
{
    SliceTables tables{};
    tables[0] = makeReflectedTable(0x82F63B78u);
    for (int t = 1; t < 8; ++t)
        for (int i = 0; i < 256; ++i)
            tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFFu];
    return tables;
}

constexpr auto crc16Table = makeCrc16Table();
constexpr auto crc32Table = makeReflectedTable(0xEDB88320u);
constexpr SliceTables crc32cTables = makeCrc32cTables();

static_assert(crc16Table[1] == 0x1021, "CRC-16/XMODEM table");
static_assert(crc32Table[1] == 0x77073096u, "CRC-32 table");

uint32_kt crc32cByte(uint32_kt crc, uint8_kt byte)
{
    return (crc >> 8) ^ crc32cTables[0][(crc ^ byte) & 0xFFu];
}

} // namespace

uint16_kt crc16Xmodem(const uint8_kt *bytes, int32_t count)
{
    uint16_kt crc = 0;
    if (!bytes)
        return crc;
    for (int32_t i = 0; i < count; ++i)
        crc = uint16_kt((crc << 8) ^ crc16Table[((crc >> 8) ^ bytes[i]) & 0xFFu]);
    return crc;
}

uint32_kt crc32(const uint8_kt *bytes, int32_t count)
{
    if (!bytes || count <= 0)
        return 0;
    uint32_kt crc = 0xFFFFFFFFu;
    for (int32_t i = 0; i < count; ++i)
        crc = (crc >> 8) ^ crc32Table[(crc ^ bytes[i]) & 0xFFu];
    return ~crc;
}

uint32_kt crc32cUpdate(uint32_kt crc, const uint8_kt *bytes, uint32_kt count)
{
    if (!bytes)
        return crc;
    if (count <= 3) {
        for (uint32_kt i = 0; i < count; ++i)
            crc = crc32cByte(crc, bytes[i]);
        return crc;
    }
    // Up to the next 4-byte boundary (four bytes when already aligned).
    const uint32_kt lead = 4 - uint32_kt(reinterpret_cast<uintptr_t>(bytes) & 3u);
    for (uint32_kt i = 0; i < lead; ++i)
        crc = crc32cByte(crc, *bytes++);
    count -= lead;

    while (count >= 8) {
        uint32_kt low = 0;
        uint32_kt high = 0;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + 4, 4);
        low ^= crc;
        crc = crc32cTables[7][low & 0xFFu] ^ crc32cTables[6][(low >> 8) & 0xFFu]
            ^ crc32cTables[5][(low >> 16) & 0xFFu] ^ crc32cTables[4][low >> 24]
            ^ crc32cTables[3][high & 0xFFu] ^ crc32cTables[2][(high >> 8) & 0xFFu]
            ^ crc32cTables[1][(high >> 16) & 0xFFu] ^ crc32cTables[0][high >> 24];
        bytes += 8;
        count -= 8;
    }
    while (count-- > 0)
        crc = crc32cByte(crc, *bytes++);
    return crc;
}
