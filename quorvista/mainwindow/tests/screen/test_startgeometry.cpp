/*
 * Starts the window under test on a 1920 x 1080 X screen and checks the geometry it takes, given
 * either a size file beside the executable or a geometry that an earlier window stored in the
 * settings. Both inputs outlive a window, so init() wipes them before each test and cleanup()
 * wipes them again for whatever runs next. A size file has to be written before the WrapperHost is
 * made, and the geometry is read once the window is exposed.
 */
#include "wrapperhost.h"

#include "testregistry.h"

#include <QScreen>
#include <QSettings>

namespace {
QString resolutionFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resolution.cfg");
}

void writeResolution(const QByteArray &line)
{
    QFile file(resolutionFile());
    // A failed check leaves just this helper: the test is marked as failed, but its caller goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(line);
}
} // namespace

class TestStartGeometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startGeometry_data();
    void startGeometry();
    void storedSizeLargerThanScreen();
};

void TestStartGeometry::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QFAIL("These tests need a real X screen (xcb platform, for example under xvfb-run).");
    // The expected rectangles below are worked out for this screen size.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
}

void TestStartGeometry::init()
{
    QFile::remove(resolutionFile());
    QSettings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista")).clear();
}

void TestStartGeometry::cleanup()
{
    init();
}

void TestStartGeometry::startGeometry_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<QRect>("expected");
    // Centred: (1080 - 968) / 2 = 56, and half of 1920 - 1559 = 361 is taken as 181.
    QTest::newRow("no file") << QByteArray() << QRect(181, 56, 1559, 968);
    QTest::newRow("1280x720") << QByteArray("1280x720\n") << QRect(320, 180, 1280, 720);
    QTest::newRow("upper-case X keeps the form's size") << QByteArray("1280X720") << QRect(181, 56, 1559, 968);
    // The height of 900 would fit, yet the window is expected to fill the screen in both
    // directions.
    QTest::newRow("larger than the screen") << QByteArray("2500x900") << QRect(0, 0, 1920, 1080);
}

void TestStartGeometry::startGeometry()
{
    QFETCH(QByteArray, file);
    QFETCH(QRect, expected);
    if (!file.isEmpty())
        writeResolution(file);
    WrapperHost w;
    QVERIFY(QTest::qWaitForWindowExposed(&*w));
    QCOMPARE(w->geometry(), expected);
}

// Qt restores a stored size as it is; the window must still fit the screen,
// or its title bar (the only handle of a frameless window) is off-screen.
void TestStartGeometry::storedSizeLargerThanScreen()
{
    {
        WrapperHost w;
        QVERIFY(QTest::qWaitForWindowExposed(&*w));
        w->setMinimumSize(0, 0);
        w->setGeometry(0, 0, 1900, 1060);
        QCoreApplication::processEvents();
        // Closing stores the geometry; the block then destroys this window before the second one
        // starts.
        w->close();
    }
    // A smaller screen next time: the stored 1900 x 1060 on 1600 x 900 is
    // what centring alone would put off-screen.
    QSettings store(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
    // Without a stored geometry the second window would start afresh and the check below would
    // prove nothing.
    QVERIFY(store.contains("wrapper_geometry"));
    WrapperHost w;
    QVERIFY(QTest::qWaitForWindowExposed(&*w));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(screen.contains(w->geometry()), qPrintable(QString("%1,%2 %3x%4").arg(w->x()).arg(w->y())
                                                            .arg(w->width()).arg(w->height())));
}

ORQ_REGISTER_TEST(TestStartGeometry)
#include "test_startgeometry.moc"
