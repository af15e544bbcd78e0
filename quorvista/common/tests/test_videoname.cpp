/*
 * Feeds recording paths to companionVideoName() and compares the video path it returns, one row
 * per naming case.
 */
#include "testregistry.h"
#include "videoname.h"

#include <QtTest>

class TestVideoName : public QObject
{
    Q_OBJECT
private slots:
    void companion_data();
    void companion();
};

void TestVideoName::companion_data()
{
    QTest::addColumn<QString>("recording");
    QTest::addColumn<QString>("video");
    QTest::newRow("bin") << "C:/rec/run.bin" << "C:/rec/run.avi";
    QTest::newRow("dot in name") << "/rec/run.1.bin" << "/rec/run.1.avi";
    // The last slash is at 6 and the last dot at 4, so ".avi" is appended.
    QTest::newRow("dot in folder") << "/rec.d/run" << "/rec.d/run.avi";
    QTest::newRow("no dot") << "run" << "run.avi";
    QTest::newRow("avi any case kept") << "/rec/run.AVI" << "/rec/run.AVI";
    QTest::newRow("backslashes") << "C:\\r.x\\run.bin" << "C:\\r.x\\run.avi";
    // The dot directly follows the slash and starts the name, so it is no suffix separator and
    // ".avi" is appended.
    QTest::newRow("hidden file") << "/rec/.bin" << "/rec/.bin.avi";
}

void TestVideoName::companion()
{
    QFETCH(QString, recording);
    QFETCH(QString, video);
    QCOMPARE(companionVideoName(recording), video);
}

ORQ_REGISTER_TEST(TestVideoName)
#include "test_videoname.moc"
