// The firmware file check and the XMODEM-1K block layout.
#include "firmware.h"
#include "orq7318.h"
#include "serialport.h"
#include "firmwaretestsupport.h"
#include "testregistry.h"

#include <QtTest>

class TestFirmwareFile : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init() before each data row, so every row of check() starts with the port
    // closed. A file that passes the check therefore ends with 257 at the first drain.
    void init() { serialPortClose(); }
    void check_data();
    void check();
};

namespace {

// Lines of a check that passed; with no port open the download then stops
// at its first drain.
QStringList passedThenNoPort(int size)
{
    return {"INFO: Checking firmware binary", "INFO: Checking firmware binary was successful",
            QString("INFO: Program contains %1 bytes").arg(size), "INFO: Starting communication with SBL",
            "ERROR: clearing receive buffer failed"};
}

} // namespace

void TestFirmwareFile::check_data()
{
    QTest::addColumn<QString>("name"); // "" = no path at all
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("lines"); // a line ending in '*' is a prefix; %1 is the path

    // 925696 is 904 * 1024 and still accepted; one byte more must give 1030.
    QTest::newRow("largest allowed") << "fw.bin" << firmwareImage(925696) << 257 << passedThenNoPort(925696);
    // Four bytes are all trailer and no data. Zeros match because the CRC32 of no data is 0.
    QTest::newRow("four zero bytes") << "fw.bin" << QByteArray(4, '\0') << 257 << passedThenNoPort(4);
    QTest::newRow("one byte too long")
        << "fw.bin" << firmwareImage(925697) << 1030
        << QStringList{"INFO: Checking firmware binary", "ERROR: Only binary files up to 925696 bytes allowed",
                       "ERROR: Reading firmware binary failed with error: 1030"};
    const QStringList crcFailed{"INFO: Checking firmware binary", "ERROR: firmware binary failed CRC32 check",
                                "ERROR: Reading firmware binary failed with error: 1031"};
    QTest::newRow("wrong trailer") << "fw.bin" << firmwareImage(2049, false) << 1031 << crcFailed;
    QTest::newRow("shorter than a trailer") << "fw.bin" << QByteArray(3, '\0') << 1031 << crcFailed;
    // This file exists and opens but yields nothing, so it gives 1029, while a file that cannot be
    // opened gives 1028.
    QTest::newRow("empty") << "fw.bin" << QByteArray() << 1029
                           << QStringList{"INFO: Checking firmware binary",
                                          "ERROR: Could not read from binary file: %1",
                                          "Following error occured during reading: *",
                                          "ERROR: Reading firmware binary failed with error: 1029"};
    QTest::newRow("missing") << "missing.bin" << QByteArray() << 1028
                             << QStringList{"INFO: Checking firmware binary",
                                            "ERROR: Internal memory error when reading firmware binary",
                                            "Following error occured during opening: *",
                                            "ERROR: Reading firmware binary failed with error: 1028"};
    // The empty name makes check() pass a null pointer, not an empty string.
    QTest::newRow("no path") << "" << QByteArray() << 1024
                             << QStringList{"INFO: Checking firmware binary",
                                            "ERROR: Internal memory error when reading firmware binary",
                                            "ERROR: Reading firmware binary failed with error: 1024"};
}

void TestFirmwareFile::check()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QString path;
    // For missing.bin the path points into the directory but no file is written, so opening it
    // fails.
    if (!name.isEmpty())
        path = name == "missing.bin" ? dir.filePath(name) : writeFile(dir, name, content);
    // The bytes need a name of their own: constData() points into them and must stay valid during
    // the call.
    const QByteArray local = path.toLocal8Bit();

    StdStreamCapture capture;
    const ORQ7318_Result_kt result = ORQ7318_update_firmware(name.isEmpty() ? nullptr : local.constData());
    const QStringList got = downloadLines(capture.stop());

    QTEST(int(result), "result");
    // The sizes are compared first, since a failed QCOMPARE returns and so keeps got[i] in range
    // below.
    QCOMPARE(got.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // arg() warns when a string has no place marker, so it is applied just to lines that have
        // one.
        const QString want = lines[i].contains("%1") ? lines[i].arg(path) : lines[i];
        if (want.endsWith('*'))
            QVERIFY2(got[i].startsWith(want.chopped(1)), qPrintable(got[i]));
        else
            QCOMPARE(got[i], want);
    }
}

// Builds single blocks in memory, so no port or receiver is involved.
class TestXmodemBlock : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
};

// The expected number is (index + 1) % 256, and dataBytes is what the image still holds at index *
// 1024, at most 1024. Index 2 of 2049 bytes gives number 3 and 2049 - 2048 = 1 byte.
void TestXmodemBlock::layout_data()
{
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("dataBytes"); // taken from the image; the rest are zeros

    QTest::newRow("four zeros are one block") << 4 << 0 << 1 << 4;
    QTest::newRow("full first block") << 2049 << 0 << 1 << 1024;
    QTest::newRow("third of 2049 carries one byte") << 2049 << 2 << 3 << 1;
    QTest::newRow("block 255") << 300000 << 254 << 255 << 1024;
    QTest::newRow("block 256 wraps to 0") << 300000 << 255 << 0 << 1024;
    QTest::newRow("block 257 is number 1") << 300000 << 256 << 1 << 1024;
}

void TestXmodemBlock::layout()
{
    QFETCH(int, imageSize);
    QFETCH(int, index);
    QFETCH(int, number);
    QFETCH(int, dataBytes);
    const QByteArray image = firmwareImage(imageSize);
    // The array starts uninitialised, so the zeros checked after the data must have been written
    // by xmodemBuildBlock().
    uint8_kt block[XMODEM_BLOCK_SIZE];
    xmodemBuildBlock(reinterpret_cast<const uint8_kt *>(image.constData()), uint32_kt(image.size()),
                     uint32_kt(index), block);

    const QByteArray bytes(reinterpret_cast<const char *>(block), XMODEM_BLOCK_SIZE);
    QCOMPARE(int(quint8(bytes[0])), 0x02);
    QCOMPARE(int(quint8(bytes[1])), number);
    // The third byte is the complement of the number: 1 gives 254, and the wrapped 0 gives 255.
    QCOMPARE(int(quint8(bytes[2])), 255 - number);
    const QByteArray data = bytes.mid(3, 1024);
    QCOMPARE(data.left(dataBytes), image.mid(index * 1024, dataBytes));
    QCOMPARE(data.mid(dataBytes), QByteArray(1024 - dataBytes, '\0'));
    // The CRC covers the 1024 data bytes with their padding but not the three header bytes. It
    // follows at offsets 1027 and 1028, high byte first.
    const quint16 crc = referenceCrc16(data);
    QCOMPARE(int(quint8(bytes[1027])), crc >> 8);
    QCOMPARE(int(quint8(bytes[1028])), crc & 0xFF);
}

// Both classes are declared in a .cpp file, so their meta-objects come from the .moc include at
// the end.
ORQ_REGISTER_TEST(TestFirmwareFile)
ORQ_REGISTER_TEST(TestXmodemBlock)
#include "test_firmware.moc"
