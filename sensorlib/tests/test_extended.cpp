// The plain extended commands against the emulated sensor: request bytes,
// reply length and record for every reader, what every writer sends and
// reads back, and the matrix level transform.
#include "emulatedsensor.h"
#include "extendedstore.h"
#include "multiframe.h"
#include "testregistry.h"

#include <QtTest>
#include <cmath>
#include <functional>

namespace {

// Runs one library call; `got` receives the caller's record afterwards.
using Call = std::function<ORQ7318_Result_kt(QByteArray *got)>;

template <typename T>
Call reader(ORQ7318_Result_kt (*function)(T *))
{
    return [function](QByteArray *got) {
        T record = patterned<T>();
        const ORQ7318_Result_kt result = function(&record);
        *got = bytesOf(record);
        return result;
    };
}

template <typename I, typename T>
Call indexedReader(ORQ7318_Result_kt (*function)(I, T *), I index)
{
    return [function, index](QByteArray *got) {
        T record = patterned<T>();
        const ORQ7318_Result_kt result = function(index, &record);
        *got = bytesOf(record);
        return result;
    };
}

template <typename T>
T block(int seed)
{
    T value;
    const QByteArray bytes = ExtendedStore::pattern(int(sizeof value), seed);
    std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}

template <typename T>
QByteArray blockBytes(int seed)
{
    return bytesOf(block<T>(seed));
}

QByteArray le32(quint32 value) { return bytesOf(value); }

constexpr quint16 kGetRangeOffset = 0x0BD6;

struct ReaderRow {
    const char *name;
    quint16 command;
    quint32 index;       // where the sensor keeps the block
    QByteArray request;  // payload the library must send
    QByteArray reply;    // what the sensor answers
    Call call;
};

const QVector<ReaderRow> &readerRows()
{
    static const QVector<ReaderRow> rows = {
        {"rangeOffset", kGetRangeOffset, 0, {}, bytesOf(-0.75f), reader(ORQ7318_get_rangeOffset)},
        {"threshold", 0x0FD4, 0, {}, blockBytes<ORQ7318_ThldDetParam_kt>(1), reader(VYR_get_ThresholdParameter)},
        {"highFreqEst", 0x10D4, 0, {}, blockBytes<ORQ7318_HighFreqEstParam_kt>(2), reader(VYR_get_HighFreqEstParameter)},
        {"01D6", 0x01D6, 0, {}, le32(0xCAFE0001), reader(ORQ7318_get_param01D6)},
        {"02D6", 0x02D6, 0, {}, blockBytes<ORQ7318_Block6_kt>(3), reader(ORQ7318_get_param02D6)},
        {"03D6", 0x03D6, 0, {}, blockBytes<ORQ7318_Block6_kt>(4), reader(ORQ7318_get_param03D6)},
        {"05D6", 0x05D6, 0, {}, blockBytes<ORQ7318_Block32_kt>(5), reader(ORQ7318_get_param05D6)},
        {"06D6", 0x06D6, 0, {}, le32(0xCAFE0006), reader(ORQ7318_get_param06D6)},
        {"07D6", 0x07D6, 0, {}, le32(0xCAFE0007), reader(ORQ7318_get_param07D6)},
        {"08D6", 0x08D6, 0, {}, QByteArray("\x9C", 1), reader(ORQ7318_get_param08D6)},
        {"01D8", 0x01D8, 0, QByteArray::fromHex("01000000 02000000 03000000 04000000"),
         blockBytes<ORQ7318_Block26_kt>(6),
         [](QByteArray *got) {
             ORQ7318_Block26_kt record = patterned<ORQ7318_Block26_kt>();
             const ORQ7318_Result_kt result = ORQ7318_get_param01D8(1, 2, 3, 4, &record);
             *got = bytesOf(record);
             return result;
         }},
        {"05D4", 0x05D4, 0, {}, blockBytes<ORQ7318_Block750_kt>(7), reader(ORQ7318_get_param05D4)},
        {"0AD4", 0x0AD4, 3, QByteArray("\x03", 1), blockBytes<ORQ7318_Block26_kt>(8),
         indexedReader(ORQ7318_get_param0AD4, uint8_kt(3))},
        {"0CD4", 0x0CD4, 200, QByteArray("\xC8", 1), blockBytes<ORQ7318_Block115_kt>(9),
         indexedReader(ORQ7318_get_param0CD4, uint8_kt(200))},
        {"0CD6", 0x0CD6, 0x01020304, QByteArray::fromHex("04030201"), blockBytes<ORQ7318_Block120_kt>(10),
         indexedReader(ORQ7318_get_param0CD6, uint32_kt(0x01020304))},
        {"0DD4", 0x0DD4, 1, QByteArray("\x01", 1), blockBytes<ORQ7318_Block67_kt>(11),
         indexedReader(ORQ7318_get_param0DD4, uint8_kt(1))},
        // One byte on the wire, zero-extended into the caller's u32.
        {"0ED4", 0x0ED4, 0, {}, QByteArray("\xF1", 1), reader(ORQ7318_get_param0ED4)},
        {"0FD6", 0x0FD6, 0, {}, blockBytes<ORQ7318_Block2048_kt>(12), reader(ORQ7318_get_param0FD6)},
        {"10D6", 0x10D6, 0, {}, le32(0xCAFE0010), reader(ORQ7318_get_param10D6)},
        {"11D4", 0x11D4, 0, {}, blockBytes<ORQ7318_Block11_kt>(13), reader(ORQ7318_get_param11D4)},
        {"11D6", 0x11D6, 0, {}, le32(0xCAFE0011), reader(ORQ7318_get_param11D6)},
        {"12D4", 0x12D4, 0, {}, blockBytes<ORQ7318_Block70_kt>(14), reader(ORQ7318_get_param12D4)},
        {"02D8", 0x02D8, 0, {}, blockBytes<ORQ7318_Block12_kt>(15), reader(ORQ7318_get_param02D8)},
        {"16D4", 0x16D4, 0, {}, blockBytes<ORQ7318_Block2128_kt>(16), reader(ORQ7318_get_list16D4)},
    };
    return rows;
}

struct WriterRow {
    const char *name;
    quint16 command;
    QByteArray request; // payload the library must send
    std::function<ORQ7318_Result_kt()> call;
    Call readBack;      // none for commands that only trigger something
    QByteArray readBackBytes;
};

const QVector<WriterRow> &writerRows()
{
    static const auto threshold = block<ORQ7318_ThldDetParam_kt>(21);
    static const auto highFreq = block<ORQ7318_HighFreqEstParam_kt>(22);
    static const auto b26 = block<ORQ7318_Block26_kt>(23);
    static const auto b115 = block<ORQ7318_Block115_kt>(24);
    static const auto b120 = block<ORQ7318_Block120_kt>(25);
    static const auto b67 = block<ORQ7318_Block67_kt>(26);
    static const auto b2048 = block<ORQ7318_Block2048_kt>(27);
    static const auto b11 = block<ORQ7318_Block11_kt>(28);
    static const auto b70 = block<ORQ7318_Block70_kt>(29);
    static const QVector<WriterRow> rows = {
        {"rangeOffset", 0x0BD7, bytesOf(2.5f), [] { return ORQ7318_set_rangeOffset(2.5f); },
         reader(ORQ7318_get_rangeOffset), bytesOf(2.5f)},
        {"threshold", 0x0FD5, bytesOf(threshold), [] { return VYR_set_ThresholdParameter(threshold); },
         reader(VYR_get_ThresholdParameter), bytesOf(threshold)},
        {"highFreqEst", 0x10D5, bytesOf(highFreq), [] { return VYR_set_HighFreqEstParameter(highFreq); },
         reader(VYR_get_HighFreqEstParameter), bytesOf(highFreq)},
        {"FFD3", 0xFFD3, {}, ORQ7318_write_commandFFD3, {}, {}},
        {"00D7", 0x00D7, {}, ORQ7318_write_command00D7, {}, {}},
        {"FFD7", 0xFFD7, {}, ORQ7318_write_commandFFD7, {}, {}},
        {"01D7", 0x01D7, le32(0x11223344), [] { return ORQ7318_set_param01D7(0x11223344); },
         reader(ORQ7318_get_param01D6), le32(0x11223344)},
        {"06D7", 0x06D7, le32(6), [] { return ORQ7318_set_param06D7(6); }, reader(ORQ7318_get_param06D6), le32(6)},
        {"07D7", 0x07D7, le32(7), [] { return ORQ7318_set_param07D7(7); }, reader(ORQ7318_get_param07D6), le32(7)},
        {"00D9", 0x00D9, QByteArray::fromHex("d4c3b2a1 5e"), [] { return ORQ7318_set_param00D9(0xA1B2C3D4, 0x5E); },
         {}, {}},
        {"08D7", 0x08D7, QByteArray("\x7F", 1), [] { return ORQ7318_set_param08D7(0x7F); },
         reader(ORQ7318_get_param08D6), QByteArray("\x7F", 1)},
        {"0AD5", 0x0AD5, bytesOf(b26) + QByteArray("\x03", 1), [] { return ORQ7318_set_param0AD5(b26, 3); },
         indexedReader(ORQ7318_get_param0AD4, uint8_kt(3)), bytesOf(b26)},
        {"0CD5", 0x0CD5, bytesOf(b115) + QByteArray("\x09", 1), [] { return ORQ7318_set_param0CD5(b115, 9); },
         indexedReader(ORQ7318_get_param0CD4, uint8_kt(9)), bytesOf(b115)},
        {"0CD7", 0x0CD7, bytesOf(b120) + QByteArray::fromHex("04030201"),
         [] { return ORQ7318_set_param0CD7(b120, 0x01020304); },
         indexedReader(ORQ7318_get_param0CD6, uint32_kt(0x01020304)), bytesOf(b120)},
        {"0DD5", 0x0DD5, bytesOf(b67) + QByteArray("\x02", 1), [] { return ORQ7318_set_param0DD5(b67, 2); },
         indexedReader(ORQ7318_get_param0DD4, uint8_kt(2)), bytesOf(b67)},
        {"0ED5", 0x0ED5, QByteArray("\x02", 1), [] { return ORQ7318_set_param0ED5(2); },
         reader(ORQ7318_get_param0ED4), le32(2)},
        {"0FD7", 0x0FD7, bytesOf(b2048), [] { return ORQ7318_set_param0FD7(b2048); }, reader(ORQ7318_get_param0FD6),
         bytesOf(b2048)},
        {"10D7", 0x10D7, le32(16), [] { return ORQ7318_set_param10D7(16); }, reader(ORQ7318_get_param10D6), le32(16)},
        {"11D5", 0x11D5, bytesOf(b11), [] { return ORQ7318_set_param11D5(b11); }, reader(ORQ7318_get_param11D4),
         bytesOf(b11)},
        {"11D7", 0x11D7, le32(17), [] { return ORQ7318_set_param11D7(17); }, reader(ORQ7318_get_param11D6), le32(17)},
        {"12D5", 0x12D5, bytesOf(b70), [] { return ORQ7318_set_param12D5(b70); }, reader(ORQ7318_get_param12D4),
         bytesOf(b70)},
    };
    return rows;
}

} // namespace

class TestExtendedCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<EmulatedSensor> sensor;

private slots:
    void init()
    {
        sensor = std::make_unique<EmulatedSensor>();
        QVERIFY(sensor->start());
    }
    void cleanup() { sensor.reset(); }

    void readers_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < readerRows().size(); ++i)
            QTest::newRow(readerRows()[i].name) << i;
    }

    // The reply lands in the record byte for byte; a reply one byte longer or
    // shorter gives 272 and leaves the record as it was.
    void readers()
    {
        QFETCH(int, row);
        const ReaderRow &r = readerRows()[row];
        SensorEmulator &emulator = sensor->emulator;
        if (r.command == kGetRangeOffset) {
            float offset;
            std::memcpy(&offset, r.reply.constData(), sizeof offset);
            emulator.scene().setRangeOffset(offset);
        } else {
            emulator.extended().setBlock(r.command, r.index, r.reply);
        }

        QByteArray got;
        QCOMPARE(r.call(&got), ORQ7318_OK);
        QCOMPARE(got.left(r.reply.size()), r.reply);
        QCOMPARE(got.mid(r.reply.size()), QByteArray(got.size() - r.reply.size(), '\0'));
        QCOMPARE(emulator.extended().lastRequest(r.command), r.request);

        const QByteArray untouched(got.size(), char(0x5A)); // patterned()
        for (qint64 delta : {1, -1}) {
            emulator.injectFault(r.command, SensorFault::WrongLength, FaultRepeat::Once, delta);
            QCOMPARE(r.call(&got), ORQ7318_ERR_LENGTH);
            QCOMPARE(got, untouched);
        }
    }

    void writers_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < writerRows().size(); ++i)
            QTest::newRow(writerRows()[i].name) << i;
    }

    // Parameters go out in their order; what was written reads back.
    void writers()
    {
        QFETCH(int, row);
        const WriterRow &r = writerRows()[row];
        QCOMPARE(r.call(), ORQ7318_OK);
        QCOMPARE(sensor->emulator.extended().lastRequest(r.command), r.request);
        if (r.readBack) {
            QByteArray got;
            QCOMPARE(r.readBack(&got), ORQ7318_OK);
            QCOMPARE(got, r.readBackBytes);
        }
    }

    void writerPassesTheSensorsCodeOn()
    {
        sensor->emulator.injectFault(0x0FD5, SensorFault::ErrorReply, FaultRepeat::Once, 77);
        QCOMPARE(VYR_set_ThresholdParameter(block<ORQ7318_ThldDetParam_kt>(1)), 77);
    }

    void matrixLevel_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("level");
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("100") << 100.0f << 20.0f;
        QTest::newRow("1") << 1.0f << 0.0f;
        QTest::newRow("0.01") << 0.01f << -20.0f;
        QTest::newRow("2") << 2.0f << 3.0103f;
        QTest::newRow("0") << 0.0f << -inf;
        QTest::newRow("negative") << -4.0f << nan;
    }

    void matrixLevel()
    {
        QFETCH(float, value);
        QFETCH(float, level);
        const float got = sensorMatrixLevel(value);
        if (std::isnan(level))
            QVERIFY(std::isnan(got));
        else if (std::isinf(level))
            QCOMPARE(got, level);
        else
            QVERIFY2(std::fabs(got - level) < 1e-4f, qPrintable(QString::number(double(got))));
    }
};

ORQ_REGISTER_TEST(TestExtendedCommands)
#include "test_extended.moc"
