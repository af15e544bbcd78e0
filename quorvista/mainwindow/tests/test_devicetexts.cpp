// What a sensor's identification and modulation scheme turn into: the
// version texts and the width of one range-profile bin.
#include "rangebinwidth.h"
#include "testregistry.h"
#include "versiontext.h"

#include <QtTest>

// Checks two plain functions through tables: sensorVersionText(), which joins major and minor
// number with a padding width, and rangeBinWidthFor(), which looks up a bin width by product and
// modulation scheme. Schemes outside the width table have a test of their own, because they must
// also write a debug line.
class TestDeviceTexts : public QObject
{
    Q_OBJECT
private slots:
    void versionText_data();
    void versionText();
    void rangeBinWidth_data();
    void rangeBinWidth();
    void rangeBinWidthOutsideTheTable_data();
    void rangeBinWidthOutsideTheTable();
};

void TestDeviceTexts::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded to three") << 1 << 5 << 3 << "1.005";
    QTest::newRow("no padding asked") << 2 << 7 << 0 << "2.7";
    QTest::newRow("longer than its digits: not cut") << 1 << 1234 << 2 << "1.1234";
    QTest::newRow("zero") << 0 << 0 << 3 << "0.000";
    QTest::newRow("five digits") << 3 << 42 << 5 << "3.00042";
    // The count is capped at five, enough for the largest 16-bit number, 65535.
    QTest::newRow("six digits take five") << 3 << 42 << 6 << "3.00042";
    QTest::newRow("a damaged count takes five") << 1 << 5 << 65535 << "1.00005";
    QTest::newRow("largest numbers") << 65535 << 65535 << 65535 << "65535.65535";
}

void TestDeviceTexts::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, digits);
    QFETCH(QString, text);
    // The table uses int columns for readability; the casts bring the values to the 16-bit types,
    // which hold 0 to 65535.
    QCOMPARE(sensorVersionText(quint16(major), quint16(minor), quint16(digits)), text);
}

void TestDeviceTexts::rangeBinWidth_data()
{
    QTest::addColumn<quint32>("productCode");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<float>("width");
    // The index is the scheme. The first four widths of the default row are equal, and scheme 4
    // has width 0 in all three rows.
    const float defaultRow[] = {0.04998752f, 0.04998752f, 0.04998752f, 0.04998752f, 0.0f};
    const float row7326[] = {0.0439496f, 0.0439496f, 0.13181f, 0.363196f, 0.0f};
    const float row7334[] = {0.0439496f, 0.0439496f, 0.13181f, 0.174014f, 0.0f};
    // Crosses three products with five schemes, 15 rows in all, named like "7326/3".
    for (int scheme = 0; scheme < 5; ++scheme) {
        QTest::addRow("7318/%d", scheme) << 7318u << scheme << defaultRow[scheme];
        QTest::addRow("7326/%d", scheme) << 7326u << scheme << row7326[scheme];
        QTest::addRow("7334/%d", scheme) << 7334u << scheme << row7334[scheme];
    }
    // Every other product takes the default row.
    QTest::newRow("0/3") << 0u << 3 << defaultRow[3];
    // 7333 lies between two listed products, so a lookup by range instead of by exact code would
    // return another width.
    QTest::newRow("7333/3") << 7333u << 3 << defaultRow[3];
    QTest::newRow("4294967295/2") << 4294967295u << 2 << defaultRow[2];
}

void TestDeviceTexts::rangeBinWidth()
{
    QFETCH(quint32, productCode);
    QFETCH(int, scheme);
    QFETCH(float, width);
    QCOMPARE(rangeBinWidthFor(productCode, scheme), width);
}

void TestDeviceTexts::rangeBinWidthOutsideTheTable_data()
{
    QTest::addColumn<quint32>("productCode");
    // 64 bits wide so that the column can hold both -1 and 4294967295, which are the same bit
    // pattern in 32 bits.
    QTest::addColumn<qint64>("scheme");
    QTest::addColumn<float>("width");
    QTest::newRow("7318/5") << 7318u << qint64(5) << 0.04998752f;
    QTest::newRow("7326/9") << 7326u << qint64(9) << 0.0439496f;
    QTest::newRow("7334/-1") << 7334u << qint64(-1) << 0.0439496f;
    QTest::newRow("7326/4294967295") << 7326u << qint64(4294967295u) << 0.0439496f;
}

void TestDeviceTexts::rangeBinWidthOutsideTheTable()
{
    QFETCH(quint32, productCode);
    QFETCH(qint64, scheme);
    QFETCH(float, width);
    // Column 0, said on a debug line.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("modulation scheme %1 ").arg(scheme)));
    QCOMPARE(rangeBinWidthFor(productCode, scheme), width);
}

ORQ_REGISTER_TEST(TestDeviceTexts)
#include "test_devicetexts.moc"
