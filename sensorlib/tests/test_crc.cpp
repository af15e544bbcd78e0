#include "orq7318_internal.h"
#include "testregistry.h"

#include <QtTest>
#include <cstring>

namespace {

// Bitwise CRC-32C, independent of the sliced tables.
uint32_kt crc32cBitwise(uint32_kt crc, const uint8_kt *bytes, uint32_kt count)
{
    for (uint32_kt i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
    }
    return crc;
}

const uint8_kt *bytesOf(const QByteArray &data)
{
    return reinterpret_cast<const uint8_kt *>(data.constData());
}

} // namespace

class CrcTest : public QObject
{
    Q_OBJECT
private slots:
    void checkValues_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<uint>("crc16");
        QTest::addColumn<uint>("crc32");
        QTest::newRow("check string") << QByteArray("123456789") << 0x31C3u << 0xCBF43926u;
        QTest::newRow("empty") << QByteArray() << 0u << 0u;
        QTest::newRow("one zero byte") << QByteArray(1, '\0') << 0x0000u << 0xD202EF8Du;
        QTest::newRow("letter A") << QByteArray("A") << 0x58E5u << 0xD3D99E8Bu;
    }
    void checkValues()
    {
        QFETCH(QByteArray, data);
        QFETCH(uint, crc16);
        QFETCH(uint, crc32);
        QCOMPARE(uint(crc16Xmodem(bytesOf(data), int32_t(data.size()))), crc16);
        QCOMPARE(uint(::crc32(bytesOf(data), int32_t(data.size()))), crc32);
    }

    void crc32cCheckValueAtEveryAlignment()
    {
        alignas(16) uint8_kt buffer[32];
        for (int offset = 0; offset < 16; ++offset) {
            std::memcpy(buffer + offset, "123456789", 9);
            QCOMPARE(~crc32cUpdate(0xFFFFFFFFu, buffer + offset, 9), 0xE3069283u);
        }
    }

    // Every split of lead bytes, 8-byte steps and tail, against the bitwise form.
    void crc32cMatchesBitwiseForm()
    {
        alignas(16) uint8_kt buffer[96];
        for (int i = 0; i < 96; ++i)
            buffer[i] = uint8_kt(i * 37 + 11);
        for (int offset = 0; offset < 8; ++offset) {
            for (uint32_kt count = 0; count <= 64; ++count) {
                QCOMPARE(crc32cUpdate(0x12345678u, buffer + offset, count),
                         crc32cBitwise(0x12345678u, buffer + offset, count));
            }
        }
    }

    void crc32cRunsInPieces()
    {
        const QByteArray data("123456789abcdefghijklmnop");
        uint32_kt crc = 0xFFFFFFFFu;
        crc = crc32cUpdate(crc, bytesOf(data), 5);
        crc = crc32cUpdate(crc, bytesOf(data) + 5, uint32_kt(data.size() - 5));
        QCOMPARE(crc, crc32cUpdate(0xFFFFFFFFu, bytesOf(data), uint32_kt(data.size())));
    }
};

ORQ_REGISTER_TEST(CrcTest)
#include "test_crc.moc"
