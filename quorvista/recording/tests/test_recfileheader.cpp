/*
 * Checks the conversion between recHeader_t and the 168-byte file header, and the scan that
 * decides whether a whole recording is usable. goldenHeader() spells out the bytes that belong to
 * the fields of layoutHeader(). The writer is compared with these bytes and the reader is fed
 * them, so a mistake made the same way in both cannot cancel out. The scan is run on files built
 * in memory from a header and stamped records.
 */
#include "recfileheader.h"
#include "recfilescan.h"
#include "recordingfixture.h"
#include "testregistry.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <limits>

namespace {
// Eight different bytes in the serial number and marks in the first and last reserved word betray
// a wrong offset or byte order. The other fields come from sampleHeader, so goldenHeader() has to
// follow when that changes.
recHeader_t layoutHeader()
{
    recHeader_t h = fixture::sampleHeader();
    h.serialNumber = 0x1122334455667788ull;
    const float offset = 0.25f;
    // The word holds the bits of a float, not a converted number: 0.25f is 0x3E800000, in the file
    // 00 00 80 3e.
    std::memcpy(&h.reserved[0], &offset, 4);
    h.reserved[19] = 0xA5A5A5A5u;
    return h;
}

// Written out by hand from the file layout, not by the code under test.
QByteArray goldenHeader()
{
    // Numbers are little-endian: 7318 is 0x1C96 and appears as 96 1c 00 00. There are 76 bytes
    // before the reserved words, 20 * 4 = 80 for those and 12 behind them, 168 in all.
    return QByteArray::fromHex("1aa155ca" "ed0ddcba"                   // magic words
                               "01000000" "03000000" "00000000"        // fixed words
                               "01000000" "03000000" "09000000"        // software 1, 3 digits, 9
                               "961c0000"                              // product code 7318
                               "010003000500" "000001000000"           // firmware, spare 1
                               "000000000000" "020003000a00"           // spare 2, bootloader
                               "00000000"                              // zero word
                               "8877665544332211"                      // serial number
                               "d4050000"                              // payload length 1492
                               "0000803e")                             // reserved 0: 0.25f
           + QByteArray(18 * 4, '\0')                                  // reserved 1..18
           + QByteArray::fromHex("a5a5a5a5"                            // reserved 19
                                 "1aa155ca" "ed0ddcba" "00000000");    // magic words, zero
}

// A record is an 8-byte little-endian stamp followed by its payload.
QByteArray recordBytes(qint64 stamp, int payload)
{
    QByteArray r(8 + payload, 'p');
    qToLittleEndian<qint64>(stamp, r.data());
    return r;
}
} // namespace

class TestRecFileHeader : public QObject
{
    Q_OBJECT
private slots:
    void goldenImage();
    void readsBackFieldByField();
    void refusesBadMagic_data();
    void refusesBadMagic();
    void versionTripleOrder();
    void acceptance_data();
    void acceptance();
};

void TestRecFileHeader::goldenImage()
{
    QCOMPARE(goldenHeader().size(), recfile::HeaderSize);
    QCOMPARE(recfile::writeHeader(layoutHeader()).toHex(), goldenHeader().toHex());
}

void TestRecFileHeader::readsBackFieldByField()
{
    QByteArray image = goldenHeader();
    // Words the reader takes as they are: fixed words and the zero word.
    image[8] = 77;
    // Neither 77 nor 78 may turn up in the result, which is compared with the unchanged
    // layoutHeader().
    image[60] = 78;
    recHeader_t back;
    std::memset(&back, 0xee, sizeof back); // padding too
    QVERIFY(recfile::readHeader(image.constData(), image.size(), &back));
    recHeader_t expected;
    std::memset(&expected, 0, sizeof expected);
    const recHeader_t fields = layoutHeader();
    expected = fields;
    // The assignment may bring along padding bytes, so the four at offset 132 are cleared after
    // it. The reader must leave zeros there too, as the structs are compared byte by byte.
    std::memset(reinterpret_cast<char *>(&expected) + 132, 0, 4);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&back), sizeof back).toHex(),
             QByteArray(reinterpret_cast<const char *>(&expected), sizeof expected).toHex());
}

void TestRecFileHeader::refusesBadMagic_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::newRow("first word") << 0 << 168;
    QTest::newRow("second word") << 4 << 168;
    QTest::newRow("third word") << 156 << 168;
    QTest::newRow("fourth word") << 160 << 168;
    // Offset -1 leaves the bytes intact, so this row is refused for the size passed in alone.
    QTest::newRow("too short") << -1 << 167;
}

void TestRecFileHeader::refusesBadMagic()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QByteArray image = recfile::writeHeader(fixture::sampleHeader());
    if (offset >= 0)
        image[offset] = char(image[offset] ^ 0x01);
    recHeader_t h;
    QVERIFY(!recfile::readHeader(image.constData(), size, &h));
}

void TestRecFileHeader::versionTripleOrder()
{
    // The file header puts the digit count before the minor number. Copied in order, 5 would
    // become the digit count and 3 the minor number.
    const ORQ7318_Version_kt record = {1, 5, 3}; // major, minor, minor digits
    const recVersion_t v = recVersionFromRecord(record);
    QCOMPARE(int(v.ui16_major), 1);
    QCOMPARE(int(v.ui16_minorDigits), 3);
    QCOMPARE(int(v.ui16_minor), 5);
}

void TestRecFileHeader::acceptance_data()
{
    QTest::addColumn<int>("payload");
    QTest::addColumn<QList<qint64>>("stamps");
    QTest::addColumn<int>("tail");  // extra bytes after the records
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<qint64>("minInterval");
    QTest::addColumn<qint64>("maxInterval");
    QTest::addColumn<float>("mean");
    QTest::newRow("header only") << 1492 << QList<qint64>() << 0 << false << qint64(0) << qint64(0) << qint64(0) << 0.f;
    QTest::newRow("one record") << 1492 << QList<qint64>{1000} << 0 << false << qint64(0) << qint64(0) << qint64(0) << 0.f;
    QTest::newRow("two records") << 1492 << QList<qint64>{1000, 1050} << 0 << true << qint64(1) << qint64(50) << qint64(50) << 50.f;
    // The 700 bytes do not make a further record of 1500, and this refuses the three whole ones as
    // well.
    QTest::newRow("cut in a record") << 1492 << QList<qint64>{1000, 1050, 1100} << 700 << false << qint64(0) << qint64(0) << qint64(0) << 0.f;
    // Steps of 50, -60 and 0 add up to -10 over three intervals; falling stamps are measured, not
    // refused.
    QTest::newRow("clock set back") << 1492 << QList<qint64>{1000, 1050, 990, 990} << 0 << true << qint64(3) << qint64(-60) << qint64(50) << -10.f / 3.f;
    QTest::newRow("other payload length") << 100 << QList<qint64>{0, 40, 100} << 0 << true << qint64(2) << qint64(40) << qint64(60) << 50.f;
    // Highest minus lowest stamp is 2^64 - 1, which wraps to -1 in 64 bits, and the way back wraps
    // to 1, so the mean is 0. With no payload a record is just its 8-byte stamp.
    QTest::newRow("stamps far apart wrap") << 0 << QList<qint64>{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()} << 0 << true << qint64(2) << qint64(-1) << qint64(1) << 0.f;
}

void TestRecFileHeader::acceptance()
{
    QFETCH(int, payload);
    QFETCH(QList<qint64>, stamps);
    QFETCH(int, tail);
    QFETCH(bool, accepted);
    recHeader_t h = fixture::sampleHeader();
    // The scan takes the record size from this field, so it must agree with the records appended
    // below: 100 means 108 bytes each.
    h.payloadLength = uint32_kt(payload);
    QByteArray file = recfile::writeHeader(h);
    for (qint64 s : stamps)
        file += recordBytes(s, payload);
    file += QByteArray(tail, 't');
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const recFileScan_t scan = scanRecordingFile(buffer);
    QCOMPARE(scan.accepted, accepted);
    if (!accepted)
        return;
    QFETCH(qint64, frames);
    QFETCH(qint64, minInterval);
    QFETCH(qint64, maxInterval);
    QFETCH(float, mean);
    QCOMPARE(scan.frames, frames);
    QCOMPARE(scan.minInterval, minInterval);
    QCOMPARE(scan.maxInterval, maxInterval);
    QCOMPARE(scan.meanInterval, mean);
    QCOMPARE(int(scan.header.productCode), 7318);
}

ORQ_REGISTER_TEST(TestRecFileHeader)
#include "test_recfileheader.moc"
