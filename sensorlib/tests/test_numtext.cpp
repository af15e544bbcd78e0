/*
 * Checks the conversions between numbers and text, and the scaling of waits, while the C library
 * and Qt are set to German conventions, so that a comma taken from the locale would show. Most
 * tests take their rows from the matching _data function. The locale is set once before the first
 * test and changed back after the last. printFixed() and sleepScale() also change global state for
 * a moment; they restore it before the comparison that follows, because a failed QCOMPARE returns
 * at once.
 */
#include "numtext.h"
#include "orqsleep.h"
#include "testregistry.h"

#include <QLocale>
#include <QtTest>
#include <clocale>
#include <cstdio>

// Runs under a comma-decimal locale where the machine has one.
class NumTextTest : public QObject
{
    Q_OBJECT
    QByteArray savedCLocale;

private slots:
    void initTestCase()
    {
        // Called with a null pointer, setlocale() just reports the current locale. Later calls may
        // overwrite the returned string, so it is copied.
        savedCLocale = std::setlocale(LC_ALL, nullptr);
        // Where the machine lacks this locale the call changes nothing, and the tests still run.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void cleanupTestCase()
    {
        std::setlocale(LC_ALL, savedCLocale.constData());
        QLocale::setDefault(QLocale::c());
    }

    void parseDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("2.010") << "2.010" << true << 2.01;
        QTest::newRow("blanks") << " -3.5 " << true << -3.5;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        // The comma is refused although it is the German decimal sign. Refused rows expect 0.0,
        // which is also what parsed starts with.
        QTest::newRow("comma") << "2,010" << false << 0.0;
        QTest::newRow("group") << "1,000.5" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("junk behind") << "2.0x" << false << 0.0;
    }
    void parseDouble()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        double parsed = 0.0;
        QCOMPARE(orqParseDouble(text, &parsed), valid);
        QCOMPARE(parsed, value);
    }

    void parseInt()
    {
        qint64 value = 0;
        QVERIFY(orqParseInt("1250000", &value));
        QCOMPARE(value, qint64(1250000));
        // German digit grouping is refused as well.
        QVERIFY(!orqParseInt("1.250.000", &value));
        QVERIFY(!orqParseInt("12a", &value));
    }

    void format()
    {
        // German formatting would give 1.234,500 here.
        QCOMPARE(orqFormatFixed(1234.5, 3), QStringLiteral("1234.500"));
        QCOMPARE(orqFormatFixed(-0.26, 1), QStringLiteral("-0.3"));
    }

    void printFixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("text");
        // Progress of a 512 KiB image: exact halves at the seventh decimal.
        QTest::newRow("half rounds to even, down") << 0.1953125 << 6 << QByteArray("0.195312");
        // 0.5859375 is exact in binary and lies midway between 0.585937 and 0.585938; the even
        // last digit wins.
        QTest::newRow("half rounds to even, up") << 0.5859375 << 6 << QByteArray("0.585938");
        QTest::newRow("whole half") << 2.5 << 0 << QByteArray("2");
        QTest::newRow("above half") << 49.97559785 << 6 << QByteArray("49.975598");
        // The float is slightly below 1.005, yet three decimals still show 1.005.
        QTest::newRow("single-precision version") << double(1.005f) << 3 << QByteArray("1.005");
        QTest::newRow("negative") << -0.26 << 1 << QByteArray("-0.3");
        // 1e20 does not fit into a 64-bit integer.
        QTest::newRow("large") << 1e20 << 2 << QByteArray("100000000000000000000.00");
    }
    void printFixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QTEST(orqPrintFixed(value, decimals), "text");
        // The reference, in the C locale (this class runs under a comma locale).
        const QByteArray saved = std::setlocale(LC_NUMERIC, nullptr);
        // snprintf() follows LC_NUMERIC, so the reference needs the C locale to get a point.
        std::setlocale(LC_NUMERIC, "C");
        char reference[64];
        std::snprintf(reference, sizeof reference, "%.*f", decimals, value);
        std::setlocale(LC_NUMERIC, saved.constData());
        QCOMPARE(orqPrintFixed(value, decimals), QByteArray(reference));
    }

    void version_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.005") << 1 << 5 << 3 << "1.005";
        QTest::newRow("2.010") << 2 << 10 << 3 << "2.010";
        // The digit count is a minimum width: 5 becomes 005, but 12345 is not cut to three digits.
        QTest::newRow("longer than digits") << 1 << 12345 << 3 << "1.12345";
        QTest::newRow("no digits") << 3 << 7 << 0 << "3.7";
    }
    void version()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(orqFormatVersion(quint16(major), quint16(minor), quint16(digits)), text);
        quint16 readMajor = 0, readMinor = 0, readDigits = 0;
        QVERIFY(orqParseVersion(text, &readMajor, &readMinor, &readDigits));
        QCOMPARE(int(readMajor), major);
        QCOMPARE(int(readMinor), minor);
        // Reading back counts the digits actually written, so 1.12345 returns 5 instead of 3, and
        // 3.7 returns 1 instead of 0.
        QCOMPARE(int(readDigits), qMax(digits, text.size() - text.indexOf('.') - 1));
    }

    void versionRejectsJunk()
    {
        quint16 a = 0, b = 0, c = 0;
        QVERIFY(!orqParseVersion("1", &a, &b, &c));
        QVERIFY(!orqParseVersion("1.x", &a, &b, &c));
        // 70000 exceeds the 65535 a quint16 can hold.
        QVERIFY(!orqParseVersion("70000.1", &a, &b, &c));
    }

    void sleepScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("scaled");
        QTest::newRow("unscaled") << 1.0 << 10000 << 10000;
        QTest::newRow("hundredth") << 0.01 << 2000 << 20;
        // 60 * 0.01 is 0.6, which must become 1 and not be cut to no wait at all.
        QTest::newRow("rounds up") << 0.01 << 60 << 1;
        QTest::newRow("zero scale") << 0.0 << 5000 << 0;
        QTest::newRow("no wait") << 1.0 << 0 << 0;
    }
    void sleepScale()
    {
        QFETCH(double, scale);
        QFETCH(int, ms);
        QFETCH(int, scaled);
        const double saved = orqTimeScale();
        orqSetTimeScale(scale);
        const int result = orqScaledMs(ms);
        orqSetTimeScale(saved);
        QCOMPARE(result, scaled);
    }
};

ORQ_REGISTER_TEST(NumTextTest)
#include "test_numtext.moc"
