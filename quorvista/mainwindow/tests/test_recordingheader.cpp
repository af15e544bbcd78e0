// The recording header built from the device labels, and the dormant
// helpers: XML elements, the tool-to-edit-mode map, the point cloud in the
// target-list buffer and the range-bin width setter.
#include "mainwindowhost.h"
#include "pointcloudtargetlist.h"
#include "rangebinwidth.h"
#include "recordingheader.h"
#include "swplot.h"
#include "testregistry.h"
#include "versiontext.h"
#include "xmlelement.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <QtTest>
#include <cstring>

// Registering the type lets a recVersion_t travel in a QVariant, which is how Qt Test holds the
// cells of its data tables.
Q_DECLARE_METATYPE(recVersion_t)

namespace {

// Copies the bytes instead of converting the value, so 0.25f gives 0x3E800000 and not 0. Going
// through memcpy keeps clear of the aliasing rules that a pointer cast would break.
quint32 floatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The digit count takes part in the comparison: 1.05 and 1.005 both have minor 5, yet they are
// different versions.
bool sameVersion(const recVersion_t &a, const recVersion_t &b)
{
    return a.ui16_major == b.ui16_major && a.ui16_minorDigits == b.ui16_minorDigits && a.ui16_minor == b.ui16_minor;
}

// The digit count stands in the middle, before the minor number, so "1.005" reads 1/3/5. The
// triples expected in the tables below use the same order.
QString describe(const recVersion_t &v)
{
    return QStringLiteral("%1/%2/%3").arg(v.ui16_major).arg(v.ui16_minorDigits).arg(v.ui16_minor);
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot named after another with _data
// appended fills that one's rows. The test function then runs once per row, so a window created
// inside it is new for each row.
class TestRecordingHeader : public QObject
{
    Q_OBJECT
private slots:
    void wholeHeader();
    void versionTexts_data();
    void versionTexts();
    void formattedVersionsReadBack();
    void serialNumberTexts_data();
    void serialNumberTexts();
    void xmlElements();
    void xmlElementsOfTheWindow();
    void editTools_data();
    void editTools();
    void pointCloudIntoTargetList();
    void rangeBinWidthSetter();
};

void TestRecordingHeader::wholeHeader()
{
    RecordingHeaderSource source;
    source.firmwareText = QStringLiteral("1.005");
    source.bootloaderText = QStringLiteral("2.010");
    source.serialNumberText = QStringLiteral("123456");
    source.productCode = 7318;
    source.rangeOffset = 0.25f;
    source.modulationScheme = 3;
    const recHeader_t h = buildRecordingHeader(source);

    // The source carries no software version, so these three values come from the builder itself
    // and change together with it.
    QCOMPARE(h.softwareMajor, 1u);
    QCOMPARE(h.softwareMinorDigits, 3u);
    QCOMPARE(h.softwareMinor, 9u);
    QCOMPARE(h.productCode, 7318u);
    QCOMPARE(describe(h.firmwareVersion), QStringLiteral("1/3/5"));
    // The two spare versions differ in their digit count, 1 against 0, so they can't be filled by
    // the same default.
    QCOMPARE(describe(h.spareVersion1), QStringLiteral("0/1/0"));
    QCOMPARE(describe(h.spareVersion2), QStringLiteral("0/0/0"));
    QCOMPARE(describe(h.bootloaderVersion), QStringLiteral("2/3/10"));
    QCOMPARE(h.serialNumber, quint64(123456));
    // The recorder refuses frames of any other length.
    QCOMPARE(h.payloadLength, 1492u);
    // The offset is stored as the float's bit pattern in an integer word, while the modulation
    // scheme in the next word is a plain number. A numeric conversion of 0.25 would leave 0 here.
    QCOMPARE(h.reserved[0], floatBits(0.25f));
    QCOMPARE(h.reserved[1], 3u);
    for (int i = 2; i < 20; ++i)
        QCOMPARE(h.reserved[i], 0u);

    // Value-initialised: the padding and every unset byte are zero, so two
    // builds of the same source are the same bytes.
    const recHeader_t again = buildRecordingHeader(source);
    QCOMPARE(std::memcmp(&h, &again, sizeof h), 0);
}

void TestRecordingHeader::versionTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("triple");
    QTest::newRow("usual") << "1.005" << "1/3/5";
    QTest::newRow("two-digit major") << "12.005" << "12/3/5";
    QTest::newRow("two minor digits") << "1.05" << "1/2/5";
    QTest::newRow("bootloader padding") << "2.010" << "2/3/10";
    // Leading zeros survive only in the digit count: 00042 becomes minor 42 with 5 digits.
    QTest::newRow("five minor digits") << "3.00042" << "3/5/42";
    // From here on the texts are no valid version, and each one yields the same fallback 0/3/0
    // instead of a partly filled triple.
    QTest::newRow("initial label") << "0.0.0" << "0/3/0";
    QTest::newRow("no point") << "1005" << "0/3/0";
    QTest::newRow("letters") << "v1.x" << "0/3/0";
    QTest::newRow("empty") << "" << "0/3/0";
    // 70000 doesn't fit in 16 bits (65535 at most). The whole text is then rejected, so the valid
    // minor part isn't kept either.
    QTest::newRow("major too large") << "70000.1" << "0/3/0";
}

void TestRecordingHeader::versionTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, triple);
    QCOMPARE(describe(recVersionFromText(text)), triple);
}

void TestRecordingHeader::formattedVersionsReadBack()
{
    // What the labels show of a sensor's version reads back as the triple
    // playback expects, for every digit count the labels allow.
    const QList<ORQ7318_Version_kt> versions{
        {1, 5, 3}, {12, 5, 3}, {1, 5, 2}, {0, 0, 1}, {65535, 9, 1}, {7, 65535, 5}, {2, 10, 3}, {3, 42, 4}};
    for (const ORQ7318_Version_kt &v : versions) {
        // The record lists major, minor, digits, while the triple prints the digits second. {3,
        // 42, 4} has to come back as 3/4/42, which works only if the label pads the minor number
        // to 0042.
        const QString label = sensorVersionText(v.ui16_major, v.ui16_minor, v.ui16_minorDigits);
        QVERIFY2(sameVersion(recVersionFromText(label), recVersionFromRecord(v)),
                 qPrintable(label + QStringLiteral(" -> ") + describe(recVersionFromText(label))));
    }
}

void TestRecordingHeader::serialNumberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("serial");
    QTest::newRow("number") << "123456" << quint64(123456);
    // The limit is that of 32 bits, although the header field has 64: one more, in the next row,
    // already gives 0.
    QTest::newRow("largest") << "4294967295" << quint64(4294967295u);
    QTest::newRow("too large") << "4294967296" << quint64(0);
    QTest::newRow("initial label") << "0.0.0" << quint64(0);
    QTest::newRow("negative") << "-1" << quint64(0);
    // Digits behind a prefix aren't picked out; a text that isn't a number as a whole counts as 0.
    QTest::newRow("letters") << "SN42" << quint64(0);
}

void TestRecordingHeader::serialNumberTexts()
{
    QFETCH(QString, text);
    QFETCH(quint64, serial);
    RecordingHeaderSource source;
    source.serialNumberText = text;
    QCOMPARE(buildRecordingHeader(source).serialNumber, serial);
}

void TestRecordingHeader::xmlElements()
{
    QString text;
    QXmlStreamWriter writer(&text);
    // This function takes the value as finished text, so the caller decides on the decimals;
    // 3.14159 is already "3.14" when it gets there.
    writeXmlElement(writer, QStringLiteral("Filter"), QStringLiteral("min"), QString::number(3.14159, 'f', 2));
    writeXmlElement(writer, QStringLiteral("Port"), QStringLiteral("value"), QString::number(4294967295u));
    QCOMPARE(text, QStringLiteral("<Filter min=\"3.14\"/><Port value=\"4294967295\"/>"));
}

void TestRecordingHeader::xmlElementsOfTheWindow()
{
    MainWindowHost w;
    // Give the window's writer a device to see what each overload writes.
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QXmlStreamWriter &writer = MainWindowTestAccess::xmlWriter(*w);
    writer.setDevice(&buffer);
    // The argument's type picks the overload. The double and the float are both written with two
    // decimals, hence 2.50 for 2.5f.
    MainWindowTestAccess::writeXmlElement(*w, "a", "v", 3.14159);
    MainWindowTestAccess::writeXmlElement(*w, "b", "v", 2.5f);
    MainWindowTestAccess::writeXmlElement(*w, "c", "v", -7);
    // This value needs an unsigned overload: taken as a 32-bit int it would be written as -1.
    MainWindowTestAccess::writeXmlElement(*w, "d", "v", 4294967295u);
    MainWindowTestAccess::writeXmlElement(*w, "e", "v", QStringLiteral("x y"));
    // The buffer is declared after the window and so is destroyed before it. Detaching it here
    // keeps the window's writer from holding a pointer to a dead device.
    writer.setDevice(nullptr);
    const QString text = QString::fromUtf8(buffer.data());
    QCOMPARE(text, QStringLiteral("<a v=\"3.14\"/><b v=\"2.50\"/><c v=\"-7\"/><d v=\"4294967295\"/><e v=\"x y\"/>"));
}

void TestRecordingHeader::editTools_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("mode");
    QTest::newRow("none") << 0 << int(EDIT_MODE_NONE);
    QTest::newRow("sensor position") << 1 << int(EDIT_MODE_SENSOR_POSITION);
    // Background is not what tools 2, 3 and -1 select. It is the mode the test sets beforehand,
    // and finding it again shows that the call left the view alone.
    QTest::newRow("unmapped 2") << 2 << int(EDIT_MODE_BACKGROUND);
    QTest::newRow("unmapped 3") << 3 << int(EDIT_MODE_BACKGROUND);
    QTest::newRow("measure distance") << 4 << int(EDIT_MODE_MEASURE_DISTANCE);
    QTest::newRow("unmapped -1") << -1 << int(EDIT_MODE_BACKGROUND);
}

void TestRecordingHeader::editTools()
{
    QFETCH(int, tool);
    QFETCH(int, mode);
    MainWindowHost w;
    // A mode no tool maps to shows which tools change nothing.
    w->radarView->slotSetEditMode(EDIT_MODE_BACKGROUND);
    MainWindowTestAccess::setEditTool(*w, tool);
    QCOMPARE(int(w->radarView->editMode), mode);
}

void TestRecordingHeader::pointCloudIntoTargetList()
{
    ORQ7318_PointCloud_kt cloud;
    // Zeroes all the points, so those the test never fills are known to be 0 when the oversized
    // count reads them further down.
    std::memset(&cloud, 0, sizeof cloud);
    auto buffer = std::make_unique<WQZ_TargetList_t>();
    // Marks every field with -1, so a field still holding -1 afterwards was not written.
    for (WQZ_Target_t &t : buffer->target)
        std::fill(std::begin(t.field), std::end(t.field), -1.0f);
    // A count other than 0, so that the empty cloud has something to reset.
    buffer->ui16_nrOfTargets = 77;

    // No points: only the count changes.
    pointCloudToTargetList(&cloud, buffer.get());
    QCOMPARE(buffer->ui16_nrOfTargets, quint16(0));
    QCOMPARE(buffer->target[0].field[2], -1.0f);

    cloud.ui16_nrOfPoints = 2;
    cloud.points[0] = {12.5f, -3.25f, 200, 17, -20, 9};
    cloud.points[1] = {1.0f, 0.5f, 255, 0, 127, 0};
    pointCloudToTargetList(&cloud, buffer.get());
    QCOMPARE(buffer->ui16_nrOfTargets, quint16(2));
    const float *f = buffer->target[0].field;
    // The point's first five values land in fields 2 to 6, in their order. The sixth, 9 here, is
    // not carried over, and the fields around them keep their -1.
    QCOMPARE(QVector<float>(f, f + 10),
             QVector<float>({-1, -1, 12.5f, -3.25f, 200, 17, -20, -1, -1, -1}));
    // 255 has to arrive as a positive number; read as a signed byte it would be -1, the same as
    // the marker.
    QCOMPARE(buffer->target[1].field[4], 255.0f);
    QCOMPARE(buffer->target[1].field[6], 127.0f);
    QCOMPARE(buffer->target[2].field[2], -1.0f);

    // A count beyond the record's 100 points reads and fills 100.
    cloud.ui16_nrOfPoints = 65535;
    pointCloudToTargetList(&cloud, buffer.get());
    QCOMPARE(buffer->ui16_nrOfTargets, quint16(100));
    // Entry 99 takes the zeroed last point, and entry 100 still has its marker, so the copy stops
    // exactly at the limit. The stored count is cut to 100 as well.
    QCOMPARE(buffer->target[99].field[2], 0.0f);
    QCOMPARE(buffer->target[100].field[2], -1.0f);
}

void TestRecordingHeader::rangeBinWidthSetter()
{
    MainWindowHost w;
    // One window serves all 20 combinations, so each call has to replace the width left by the one
    // before. The expected value comes from rangeBinWidthFor, so this checks that the setter
    // agrees with it, not the widths themselves.
    for (int product : {7318, 7326, 7334, 1}) {
        for (int column = 0; column < 5; ++column) {
            MainWindowTestAccess::setRangeBinWidth(*w, column, product);
            QCOMPARE(MainWindowTestAccess::rangeBinWidth(*w), rangeBinWidthFor(quint32(product), column));
        }
    }
}

ORQ_REGISTER_TEST(TestRecordingHeader)
#include "test_recordingheader.moc"
