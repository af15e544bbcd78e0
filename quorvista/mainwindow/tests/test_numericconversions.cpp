/*
 * Pins down how the numeric helpers treat halves, range ends, NaN and infinity, where they differ
 * from one another on purpose of their callers' results. The table calls a helper once per row and
 * stores the result beside the expected value, and one small test compares the two. Separate tests
 * cover the rounding sum and the random draws. The draws share the generator's state, so seeding
 * has to come before a sequence that is to be repeated.
 */
#include "numericconversions.h"
#include "testregistry.h"

#include <QtTest>
#include <cmath>
#include <limits>

class TestNumericConversions : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void sumsInDouble();
    void randomDraws();
};

void TestNumericConversions::conversions_data()
{
    // Both columns are 64 bits wide so that 4294967295 and negative results fit the same table,
    // whatever type the helper returns.
    QTest::addColumn<qint64>("result");
    QTest::addColumn<qint64>("expected");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const long double nanL = std::numeric_limits<long double>::quiet_NaN();
    const qint64 intMax = std::numeric_limits<int32_t>::max();
    const qint64 intMin = std::numeric_limits<int32_t>::min();
    // The helper has already run when this is called, so the conversions happen while the table is
    // built and not in conversions().
    auto row = [](const char *name, qint64 result, qint64 expected) {
        QTest::newRow(name) << result << expected;
    };

    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    row("roundToInt 2.5", roundToInt(2.5f), 3);
    row("roundToInt -2.5", roundToInt(-2.5f), -3);
    row("roundToInt long 2.5", roundToInt(2.5L), 3);
    row("roundToInt long -2.5", roundToInt(-2.5L), -3);
    row("roundToInt 0.49999997", roundToInt(0.49999997f), 0);
    row("roundToInt NaN", roundToInt(nan), 0);
    row("roundToInt +inf saturates", roundToInt(inf), intMax);
    row("roundToInt -inf saturates", roundToInt(-inf), intMin);
    row("roundToInt 3e9 saturates", roundToInt(3e9f), intMax);
    row("roundToInt long NaN", roundToInt(nanL), 0);

    // Halves go up here, so -2.5 gives -2 where roundToInt gives -3.
    row("roundHalfUp -2.5", roundHalfUp(-2.5f), -2);
    // Not the nearest integer: the result matches adding 0.5 and cutting the fraction, -1.7 + 0.5
    // = -1.2, cut to -1.
    row("roundHalfUp -1.7", roundHalfUp(-1.7f), -1);
    row("roundHalfUp 2.5", roundHalfUp(2.5f), 3);
    row("roundHalfUp NaN", roundHalfUp(nan), 0);
    row("roundHalfUp -inf", roundHalfUp(-inf), intMin);

    row("roundToUInt32 -0.1", roundToUInt32(-0.1f), 0);
    row("roundToUInt32 long 4294967295.4", roundToUInt32(4294967295.4L), 4294967295LL);
    // The long double form wraps modulo 2^32, so 4294967303 leaves 7. The float form saturates
    // instead, as the rows for infinity and 1e30 show.
    row("roundToUInt32 long 2^32 keeps low bits", roundToUInt32(4294967296.0L), 0);
    row("roundToUInt32 long 2^32+7", roundToUInt32(4294967303.0L), 7);
    row("roundToUInt32 2.5", roundToUInt32(2.5f), 3);
    row("roundToUInt32 NaN", roundToUInt32(nan), 0);
    row("roundToUInt32 +inf", roundToUInt32(inf), 4294967295LL);
    row("roundToUInt32 1e30", roundToUInt32(1e30f), 4294967295LL);

    row("roundToInt16 32767.4", roundToInt16(32767.4f), 32767);
    // The limit applies to the rounded value: 32767.4 still fits, 32767.5 would become 32768.
    // Outside the range the result is -32768 on either side, with no saturation at 32767.
    row("roundToInt16 32767.5 outside", roundToInt16(32767.5f), -32768);
    row("roundToInt16 -32768.4", roundToInt16(-32768.4f), -32768);
    row("roundToInt16 40000 outside", roundToInt16(40000.0f), -32768);
    row("roundToInt16 -2.5", roundToInt16(-2.5f), -3);
    row("roundToInt16 long 1.5", roundToInt16(1.5L), 2);
    row("roundToInt16 NaN", roundToInt16(nan), -32768);
    row("roundToInt16 inf", roundToInt16(inf), -32768);

    // Unlike roundToInt16, this one stops at the nearer end of 0..65535; NaN gives 0.
    row("clampRoundToUInt16 70000", clampRoundToUInt16(70000.0L), 65535);
    row("clampRoundToUInt16 -1e-20", clampRoundToUInt16(-1e-20L), 0);
    row("clampRoundToUInt16 -1", clampRoundToUInt16(-1.0L), 0);
    row("clampRoundToUInt16 65535", clampRoundToUInt16(65535.0L), 65535);
    row("clampRoundToUInt16 65534.4", clampRoundToUInt16(65534.4L), 65534);
    row("clampRoundToUInt16 0.5", clampRoundToUInt16(0.5L), 1);
    row("clampRoundToUInt16 NaN", clampRoundToUInt16(nanL), 0);
    row("clampRoundToUInt16 inf", clampRoundToUInt16(std::numeric_limits<long double>::infinity()), 65535);

    row("truncateNegativeDown16 -1.5", truncateNegativeDown16(-1.5f), -2);
    // Not a floor: a negative value is truncated and then lowered by one, so the whole number -2.0
    // becomes -3. Negative zero does not count as negative.
    row("truncateNegativeDown16 -2.0", truncateNegativeDown16(-2.0f), -3);
    row("truncateNegativeDown16 -0.5", truncateNegativeDown16(-0.5f), -1);
    row("truncateNegativeDown16 1.9", truncateNegativeDown16(1.9f), 1);
    row("truncateNegativeDown16 -0.0", truncateNegativeDown16(-0.0f), 0);
    row("truncateNegativeDown16 -32768 saturates", truncateNegativeDown16(-32768.0f), -32768);
    row("truncateNegativeDown16 40000 saturates", truncateNegativeDown16(40000.0f), 32767);
    row("truncateNegativeDown16 NaN", truncateNegativeDown16(nan), 0);

    row("truncateToInt -1.9", truncateToInt(-1.9f), -1);
    row("truncateToInt 1e10 saturates", truncateToInt(1e10f), intMax);
    row("truncateToInt NaN", truncateToInt(nan), 0);

    row("signOf 3", signOf(3.0f), 1);
    row("signOf -3", signOf(-3.0f), -1);
    row("signOf 0", signOf(0.0f), 0);
    row("signOf -0", signOf(-0.0f), 0);
    row("signOf NaN", signOf(nan), 0);

    row("isInRange lower bound", isInRange(1.0f, 1.0f, 2.0f), 1);
    row("isInRange upper bound", isInRange(2.0f, 1.0f, 2.0f), 1);
    row("isInRange 0.9", isInRange(0.9f, 1.0f, 2.0f), 0);
    row("isInRange 2.1", isInRange(2.1f, 1.0f, 2.0f), 0);
    // The lower bound has a small tolerance whose own end is excluded: 2^-24 below the bound
    // passes, 2^-23 below fails.
    row("isInRange within tolerance", isInRange(std::nextafter(1.0f, 0.0f), 1.0f, 2.0f), 1); // 1 - 2^-24
    row("isInRange at the tolerance", isInRange(1.0f - 1.1920929e-07f, 1.0f, 2.0f), 0);     // 1 - 2^-23
    row("isInRange NaN", isInRange(nan, 1.0f, 2.0f), 0);
}

void TestNumericConversions::conversions()
{
    QFETCH(qint64, result);
    QFETCH(qint64, expected);
    QCOMPARE(result, expected);
}

void TestNumericConversions::sumsInDouble()
{
    // The case the double sum is for: in float, 0.49999997 + 0.5 rounds up
    // to 1 and the result would be 1.
    volatile float x = 0.49999997f;
    // volatile forces the sum into a 32-bit float; kept at higher precision it would stay just
    // below 1 and the next check would fail.
    volatile float floatSum = x + 0.5f;
    QCOMPARE(float(floatSum), 1.0f);
    QCOMPARE(roundToInt(float(x)), 0);
    QCOMPARE(roundToInt16(float(x)), int16_t(0));
    QCOMPARE(roundToUInt32(float(x)), 0u);
    QCOMPARE(roundHalfUp(float(x)), 0);
}

void TestNumericConversions::randomDraws()
{
    // With a = 0 and b = 32767 the draw shows r itself: whole numbers in
    // 0..32767, also though glibc's rand() runs far beyond.
    seedRandom(7);
    QList<float> first;
    for (int i = 0; i < 2000; ++i) {
        const float f = randomBetween(0.0f, 32767.0f);
        QVERIFY(f >= 0.0f && f <= 32767.0f);
        // A value equal to its floor is a whole number.
        QCOMPARE(f, std::floor(f));
        first.append(f);
    }
    // The same seed must bring back the same 2000 draws in the same order.
    seedRandom(7);
    for (int i = 0; i < 2000; ++i)
        QCOMPARE(randomBetween(0.0f, 32767.0f), first.at(i));

    for (int i = 0; i < 500; ++i) {
        const float f = randomBetween(-1.5f, 2.5f);
        QVERIFY(f >= -1.5f && f <= 2.5f);
        // Reversed bounds give the first one exactly, not a draw between them.
        QCOMPARE(randomBetween(3.0f, 1.0f), 3.0f); // a > b: a
    }
    QCOMPARE(randomBetween(4.0f, 4.0f), 4.0f);
}

ORQ_REGISTER_TEST(TestNumericConversions)
#include "test_numericconversions.moc"
