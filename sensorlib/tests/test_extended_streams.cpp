// The readers of long answers and the short-form replies against the
// emulated sensor: the 0x01D4 matrix, the 0x07D4 capture, the 0x0DD6 records,
// the 0x16D4 and 0x05D4 length rules.
#include "emulatedsensor.h"
#include "extendedstore.h"
#include "testregistry.h"

#include <QtTest>
#include <atomic>
#include <cmath>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void *, size_t),
                                                         void (*onFree)(const volatile void *));
#define ORQ_WATCH_ALLOCATIONS 1
#endif

namespace {

constexpr quint16 kMatrix = 0x01D4;
constexpr quint16 kCapture = 0x07D4;
constexpr int kSide = ORQ7318_MATRIX_SIDE;
constexpr int kCaptureBytes = ORQ7318_CAPTURE_WORDS * 2;

// Raw values with a zero and a negative one among them.
QVector<float> matrixValues()
{
    QVector<float> values(kSide * kSide);
    for (int i = 0; i < values.size(); ++i)
        values[i] = 0.5f + float(i % 977) * 3.25f;
    values[5] = 0.0f;
    values[kSide * 9 + 1] = -2.0f;
    return values;
}

// 20 log10(sqrt(v)) is 10 log10(v): the check computes it the other way.
bool levelMatches(float level, float raw)
{
    if (raw < 0)
        return std::isnan(level);
    if (raw == 0)
        return std::isinf(level) && level < 0;
    return std::fabs(double(level) - 10.0 * std::log10(double(raw))) < 1e-4;
}

// Which rows must hold their levels; the others must be zero.
void verifyMatrix(const std::vector<float> &matrix, const QVector<float> &raw, int skippedRow, bool allZero)
{
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const float got = matrix[size_t(r * kSide + c)];
            if (allZero || r == skippedRow) {
                if (got != 0.0f)
                    QFAIL(qPrintable(QStringLiteral("row %1 column %2 should be 0").arg(r).arg(c)));
            } else if (!levelMatches(got, raw[r * kSide + c])) {
                QFAIL(qPrintable(QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(double(got))));
            }
        }
    }
}

QByteArray captureArea(const std::vector<uint16_kt> &data)
{
    return QByteArray(reinterpret_cast<const char *>(data.data()), int(data.size() * 2));
}

// The data area a correct read leaves: the head, then the copied bytes.
QByteArray expectedCapture(quint16 head1, const QByteArray &copied)
{
    QByteArray area(kCaptureBytes, '\0');
    area[0] = char(0x00);
    area[1] = char(0x02); // 512
    area[2] = char(head1 & 0xFF);
    area[3] = char(head1 >> 8);
    area.replace(4, copied.size(), copied);
    return area;
}

#ifdef ORQ_WATCH_ALLOCATIONS
std::atomic<bool> watching{false};
std::atomic<size_t> largestAllocation{0};

void onAllocation(const volatile void *, size_t size)
{
    if (!watching.load())
        return;
    size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
}
void onFree(const volatile void *) {}
#endif

} // namespace

class TestExtendedLongAnswers : public QObject {
    Q_OBJECT
    std::unique_ptr<EmulatedSensor> sensor;
    SensorEmulator &emulator() { return sensor->emulator; }
    ExtendedStore &store() { return sensor->emulator.extended(); }

private:
    // An emulator of the test's own at 1,250,000 baud in place of the
    // fixture's, with the library opened on it.
    bool startAtFullRate(SensorEmulator &device, const QTemporaryDir &dir, bool paced)
    {
        sensor.reset();
        qputenv("ORQ_COMPORT_DIR", dir.path().toLocal8Bit());
        SensorEmulator::Options options;
        options.portDir = dir.path();
        options.port = EmulatedSensor::kPort;
        options.baudRate = 1250000;
        options.paced = paced;
        return device.start(options) && ORQ7318_Init(EmulatedSensor::kPort, 1250000) == ORQ7318_OK;
    }

private slots:
    void initTestCase()
    {
#ifdef ORQ_WATCH_ALLOCATIONS
        __sanitizer_install_malloc_and_free_hooks(onAllocation, onFree);
#endif
    }
    void init()
    {
        sensor = std::make_unique<EmulatedSensor>();
        QVERIFY(sensor->start());
    }
    void cleanup() { sensor.reset(); }

    void lengthRules_data()
    {
        QTest::addColumn<bool>("list16D4"); // else 0x05D4
        QTest::addColumn<int>("replySize");
        QTest::addColumn<bool>("addressOne");
        QTest::addColumn<int>("result");
        QTest::newRow("16D4 full") << true << 2128 << false << 0;
        QTest::newRow("16D4 short form") << true << 238 << false << 0;
        QTest::newRow("16D4 short form, address 1") << true << 238 << true << 0;
        QTest::newRow("16D4 other, address 1") << true << 500 << true << int(ORQ7318_ERR_POINTCLOUD_LENGTH);
        QTest::newRow("16D4 other, address 0") << true << 500 << false << int(ORQ7318_ERR_LENGTH);
        QTest::newRow("05D4 full, address 1") << false << 750 << true << 0;
        QTest::newRow("05D4 has no short form") << false << 238 << false << int(ORQ7318_ERR_LENGTH);
        QTest::newRow("05D4 other, address 1") << false << 749 << true << int(ORQ7318_ERR_05D4_LENGTH);
        QTest::newRow("05D4 other, address 0") << false << 751 << false << int(ORQ7318_ERR_LENGTH);
    }

    // A short form overwrites only its prefix; a failure touches nothing.
    void lengthRules()
    {
        QFETCH(bool, list16D4);
        QFETCH(int, replySize);
        QFETCH(bool, addressOne);
        QFETCH(int, result);
        const quint16 command = list16D4 ? 0x16D4 : 0x05D4;
        const QByteArray reply = ExtendedStore::pattern(replySize, 3);
        store().setBlock(command, 0, reply);
        if (addressOne)
            emulator().injectFault(command, SensorFault::AddressOne);

        QByteArray got;
        if (list16D4) {
            ORQ7318_Block2128_kt list = patterned<ORQ7318_Block2128_kt>();
            QCOMPARE(ORQ7318_get_list16D4(&list), result);
            got = bytesOf(list);
        } else {
            ORQ7318_Block750_kt block = patterned<ORQ7318_Block750_kt>();
            QCOMPARE(ORQ7318_get_param05D4(&block), result);
            got = bytesOf(block);
        }
        const int copied = result == 0 ? replySize : 0;
        QCOMPARE(got.left(copied), reply.left(copied));
        QCOMPARE(got.mid(copied), QByteArray(got.size() - copied, char(0x5A)));
    }

    void matrixPacedAtFullRate()
    {
        // Paced at 10 bits a byte, the answer takes about 2.1 s on the wire.
        QTemporaryDir dir;
        SensorEmulator paced;
        QVERIFY(startAtFullRate(paced, dir, true));
        paced.extended().setMatrix(matrixValues());

        std::vector<float> matrix(ORQ7318_MATRIX_VALUES, 1.0f);
        const ORQ7318_Result_kt result = ORQ7318_get_matrix01D4(matrix.data());
        ORQ7318_deInit();
        QCOMPARE(result, ORQ7318_OK);
        verifyMatrix(matrix, matrixValues(), -1, false);
    }

    void matrix_data()
    {
        QTest::addColumn<int>("fault");     // StreamFault::Kind
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("lineFault"); // SensorFault on the acknowledge, -1: none
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("skippedRow");
        const int none = -1;
        QTest::newRow("intact") << int(StreamFault::None) << 0 << 0 << none << 0 << none;
        QTest::newRow("row numbered 300 is skipped") << int(StreamFault::RowNumber) << 7 << 300 << none << 0 << 7;
        QTest::newRow("row numbered 256 is skipped") << int(StreamFault::RowNumber) << 0 << 256 << none << 0 << 0;
        QTest::newRow("bad row") << int(StreamFault::BadRow) << 100 << 0 << none << int(ORQ7318_ERR_MATRIX_ROW)
                                 << none;
        QTest::newRow("last row bad") << int(StreamFault::BadRow) << 255 << 0 << none << int(ORQ7318_ERR_MATRIX_ROW)
                                      << none;
        // The sensor sends the error reply and nothing else: its code comes
        // back instead of a bulk read that runs dry.
        QTest::newRow("error acknowledge") << int(StreamFault::ErrorAcknowledge) << 0 << 9 << none << 9 << none;
        QTest::newRow("error acknowledge, high byte")
            << int(StreamFault::ErrorAcknowledge) << 0 << 9 << int(SensorFault::ErrorReplyHighByte)
            << int(ORQ7318_ERR_MATRIX_REQUEST) << none;
        QTest::newRow("acknowledge with a bad checksum") << int(StreamFault::None) << 0 << 0
                                                         << int(SensorFault::BadChecksum)
                                                         << int(ORQ7318_ERR_MATRIX_REQUEST) << none;
        QTest::newRow("acknowledge of another command") << int(StreamFault::None) << 0 << 0
                                                        << int(SensorFault::WrongEchoHigh)
                                                        << int(ORQ7318_ERR_ECHO_HIGH) << none;
    }

    // Any failure leaves the whole matrix zero.
    void matrix()
    {
        QFETCH(int, fault);
        QFETCH(int, position);
        QFETCH(int, value);
        QFETCH(int, lineFault);
        QFETCH(int, result);
        QFETCH(int, skippedRow);
        store().setMatrix(matrixValues());
        store().armStreamFault(kMatrix, {StreamFault::Kind(fault), position, quint32(value)});
        if (lineFault >= 0)
            emulator().injectFault(kMatrix, SensorFault(lineFault));

        std::vector<float> matrix(ORQ7318_MATRIX_VALUES, 1.0f);
        QCOMPARE(ORQ7318_get_matrix01D4(matrix.data()), result);
        verifyMatrix(matrix, matrixValues(), skippedRow, result != 0);
    }

    void capture_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<int>("fault"); // StreamFault::Kind
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("framesCopied");
        QTest::addColumn<int>("head1");
        const int none = int(StreamFault::None);
        const int renumber = int(StreamFault::FrameNumber);
        QTest::newRow("three frames") << 3 << 1026 << none << 0 << 0 << 0 << 3 << 3;
        QTest::newRow("no frames") << 0 << 1026 << none << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("odd frame length") << 5 << 7 << none << 0 << 0 << 0 << 5 << 0;
        QTest::newRow("data area full") << 256 << 1026 << none << 0 << 0 << 0 << 256 << 256;
        QTest::newRow("frame numbered 5 at 2 is skipped") << 3 << 1026 << renumber << 2 << 5 << 0 << 2 << 3;
        QTest::newRow("frame numbered 1 at 2") << 3 << 1026 << renumber << 2 << 1 << int(ORQ7318_ERR_CAPTURE_ORDER)
                                               << 0 << 0;
        QTest::newRow("frame numbered like the count") << 3 << 1026 << renumber << 1 << 3
                                                       << int(ORQ7318_ERR_CAPTURE_ORDER) << 0 << 0;
        QTest::newRow("error head") << 3 << 1026 << int(StreamFault::ErrorAcknowledge) << 0 << 0
                                    << int(ORQ7318_ERR_CAPTURE_HEAD) << 0 << 0;
    }

    // The data frames' bytes behind their numbers follow the head; any
    // failure leaves the area zero.
    void capture()
    {
        QFETCH(int, count);
        QFETCH(int, frameLength);
        QFETCH(int, fault);
        QFETCH(int, position);
        QFETCH(int, number);
        QFETCH(int, result);
        QFETCH(int, framesCopied);
        QFETCH(int, head1);
        const int chunk = frameLength - 2;
        const QByteArray data = ExtendedStore::pattern(count * chunk, 11);
        store().setCapture(quint16(count), quint16(frameLength), data);
        store().armStreamFault(kCapture, {StreamFault::Kind(fault), position, quint32(number)});

        std::vector<uint16_kt> area(ORQ7318_CAPTURE_WORDS, 0x5A5A);
        QCOMPARE(ORQ7318_get_capture07D4(area.data()), result);
        if (result != 0) {
            QCOMPARE(captureArea(area), QByteArray(kCaptureBytes, '\0'));
            return;
        }
        QCOMPARE(captureArea(area), expectedCapture(quint16(head1), data.left(framesCopied * chunk)));
    }

    void captureRightBehindHead_data()
    {
        QTest::addColumn<bool>("paced");
        QTest::addColumn<int>("count");
        QTest::newRow("all in the head's poll") << false << 3;
        QTest::newRow("paced at 1250000") << true << 3;
        QTest::newRow("paced, many frames") << true << 40;
    }

    // Without a pause the first data bytes arrive with the head; none may
    // be lost.
    void captureRightBehindHead()
    {
        QFETCH(bool, paced);
        QFETCH(int, count);
        QTemporaryDir dir;
        SensorEmulator own;
        QVERIFY(startAtFullRate(own, dir, paced));
        const int frameLength = 1026;
        const QByteArray data = ExtendedStore::pattern(count * (frameLength - 2), 13);
        own.extended().setCapture(quint16(count), quint16(frameLength), data);
        own.extended().setCapturePauseMs(0);

        std::vector<uint16_kt> area(ORQ7318_CAPTURE_WORDS, 0x5A5A);
        const ORQ7318_Result_kt result = ORQ7318_get_capture07D4(area.data());
        ORQ7318_deInit();
        QCOMPARE(result, ORQ7318_OK);
        QCOMPARE(captureArea(area), expectedCapture(quint16(count), data));
    }

    void oversizedHead_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("frameLength");
        QTest::newRow("largest head") << 65535 << 65535;
        QTest::newRow("one frame too many") << 257 << 1026;
        QTest::newRow("frame longer than a reply") << 1 << 4097;
        QTest::newRow("frame without its number") << 1 << 1;
        QTest::newRow("frame length 0") << 4 << 0;
    }

    // The head is refused before anything is allocated for it (the
    // allocation watch runs in the sanitizer build).
    void oversizedHead()
    {
        QFETCH(int, count);
        QFETCH(int, frameLength);
        store().setCaptureHead(quint16(count), quint16(frameLength));
        std::vector<uint16_kt> area(ORQ7318_CAPTURE_WORDS, 0x5A5A);
#ifdef ORQ_WATCH_ALLOCATIONS
        largestAllocation = 0;
        watching = true;
#endif
        const ORQ7318_Result_kt result = ORQ7318_get_capture07D4(area.data());
#ifdef ORQ_WATCH_ALLOCATIONS
        watching = false;
        QVERIFY2(largestAllocation.load() < 64 * 1024, qPrintable(QString::number(largestAllocation.load())));
#endif
        QCOMPARE(result, ORQ7318_ERR_CAPTURE_HEAD);
        QCOMPARE(captureArea(area), QByteArray(kCaptureBytes, '\0'));
    }

    void records_data()
    {
        QTest::addColumn<int>("failing");  // command whose reply fails, 0: none
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("recordsRead");
        QTest::addColumn<int>("selectionAfter");
        QTest::addColumn<int>("selects");  // 0x0ED5 requests
        QTest::newRow("all three") << 0 << 0 << 3 << 2 << 4;
        QTest::newRow("0x07D6 fails") << 0x07D6 << 41 << 0 << 2 << 0;
        QTest::newRow("0x0ED4 fails") << 0x0ED4 << 41 << 0 << 2 << 0;
        // A wrong length for record 1: the selection stays there.
        QTest::newRow("record 1 fails") << 0x0DD6 << int(ORQ7318_ERR_LENGTH) << 1 << 1 << 2;
    }

    void records()
    {
        QFETCH(int, failing);
        QFETCH(int, result);
        QFETCH(int, recordsRead);
        QFETCH(int, selectionAfter);
        QFETCH(int, selects);
        QByteArray blocks[ORQ7318_RECORDS0DD6_COUNT];
        for (int i = 0; i < ORQ7318_RECORDS0DD6_COUNT; ++i) {
            blocks[i] = ExtendedStore::pattern(120, 40 + i);
            store().setBlock(0x0DD6, quint32(i), blocks[i]);
        }
        store().setBlock(0x0ED4, 0, QByteArray("\x02", 1));
        if (failing == 0x0DD6)
            store().setBlock(0x0DD6, 1, blocks[1].left(119));
        else if (failing != 0)
            emulator().injectFault(failing, SensorFault::ErrorReply, FaultRepeat::Once, 41);
        emulator().stats().reset();

        ORQ7318_Block120_kt records[ORQ7318_RECORDS0DD6_COUNT];
        for (auto &record : records)
            record = patterned<ORQ7318_Block120_kt>();
        QCOMPARE(ORQ7318_get_records0DD6(records), result);
        for (int i = 0; i < ORQ7318_RECORDS0DD6_COUNT; ++i) {
            const QByteArray got = bytesOf(records[i]);
            if (i < recordsRead)
                QCOMPARE(got, blocks[i]);
            else if (i == recordsRead && result != 0 && selects > 0)
                QCOMPARE(got, QByteArray(120, '\0')); // cleared before it was asked for
            else
                QCOMPARE(got, QByteArray(120, char(0x5A)));
        }
        QCOMPARE(store().block(0x0ED4), QByteArray(1, char(selectionAfter)));
        QCOMPARE(emulator().stats().requests(0x0ED5), selects);
    }
};

ORQ_REGISTER_TEST(TestExtendedLongAnswers)
#include "test_extended_streams.moc"
