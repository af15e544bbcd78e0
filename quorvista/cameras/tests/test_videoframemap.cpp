/*
 * Checks the arithmetic between radar frames and video positions as two tables. The first runs
 * each row through the whole chain, from duration to frame time, then to frame count, delay offset
 * and position. The second asks only whether a frame lies inside the video.
 */
#include "testregistry.h"
#include "videoframemap.h"

#include <QtTest>

using namespace videoframemap;

class TestVideoFrameMap : public QObject
{
    Q_OBJECT
private slots:
    void mapping_data();
    void mapping();
    void inVideo_data();
    void inVideo();
};

void TestVideoFrameMap::mapping_data()
{
    // Values in the rows must have exactly the column's type, hence the qint64 casts below.
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<int>("sensorFrames");
    QTest::addColumn<int>("delayFrames");
    QTest::addColumn<int>("frame");
    QTest::addColumn<double>("frameTime");
    QTest::addColumn<int>("videoFrames");
    QTest::addColumn<qint64>("position");

    QTest::newRow("first frame one frame time in") << qint64(40000) << 1000 << 0 << 1 << 40.0 << 1000 << qint64(40);
    QTest::newRow("last frame at the end") << qint64(40000) << 1000 << 0 << 1000 << 40.0 << 1000 << qint64(40000);
    // 6030 / 60 = 100.5 rounds up to 101 frames.
    QTest::newRow("count unknown") << qint64(6030) << -1 << 0 << 10 << 60.0 << 101 << qint64(600);
    QTest::newRow("count zero") << qint64(6000) << 0 << 0 << 10 << 60.0 << 100 << qint64(600);
    QTest::newRow("half rounds away from zero") << qint64(90) << -1 << 0 << 1 << 60.0 << 2 << qint64(60);
    QTest::newRow("fraction truncated") << qint64(1000) << 3 << 0 << 1 << 1000.0 / 3 << 3 << qint64(333);
    // A delay of 5 frames is 5 x 40 = 200 ms, added to the 40 ms of frame 1.
    QTest::newRow("delay shifts") << qint64(40000) << 1000 << 5 << 1 << 40.0 << 1000 << qint64(240);
    QTest::newRow("past the end") << qint64(40000) << 1000 << 5 << 1000 << 40.0 << 1000 << qint64(40000);
    // 40 - 3 x 40 = -80 ms, clamped to 0.
    QTest::newRow("before the start") << qint64(40000) << 1000 << -3 << 1 << 40.0 << 1000 << qint64(0);
    QTest::newRow("empty video") << qint64(0) << 1000 << 0 << 5 << 0.0 << 0 << qint64(0);
    // 4000000000000 / 60 exceeds the int range, so the count stops at its upper end.
    QTest::newRow("huge duration") << qint64(4000000000000) << -1 << 0 << 1 << 60.0 << 2147483647 << qint64(60);
    // The product saturates at the int maximum first and is then clamped to the duration of 40000.
    QTest::newRow("huge frame") << qint64(40000) << 1000 << 0 << 2147483647 << 40.0 << 1000 << qint64(40000);
}

void TestVideoFrameMap::mapping()
{
    QFETCH(qint64, duration);
    QFETCH(int, sensorFrames);
    QFETCH(int, delayFrames);
    QFETCH(int, frame);
    QFETCH(double, frameTime);
    QFETCH(int, videoFrames);
    QFETCH(qint64, position);
    // The computed time feeds the later calls, so an error in it shows up in them too.
    const double t = frameTimeForDuration(duration, sensorFrames);
    QCOMPARE(t, frameTime);
    QCOMPARE(framesInVideo(duration, t), videoFrames);
    QCOMPARE(positionForFrame(frame, t, offsetForDelay(delayFrames, t), duration), position);
}

void TestVideoFrameMap::inVideo_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<double>("frameTime");
    QTest::addColumn<bool>("inside");
    QTest::newRow("first") << 1 << qint64(40000) << 40.0 << true;
    QTest::newRow("last") << 1000 << qint64(40000) << 40.0 << true;
    QTest::newRow("one past") << 1001 << qint64(40000) << 40.0 << false;
    QTest::newRow("zero") << 0 << qint64(40000) << 40.0 << false;
    // 90 / 60 = 1.5: framesInVideo rounds this to 2, yet frame 2 is outside because the limit here
    // is not rounded.
    QTest::newRow("half a frame left is not a frame") << 2 << qint64(90) << 60.0 << false;
    QTest::newRow("no frame time") << 1 << qint64(40000) << 0.0 << false;
}

void TestVideoFrameMap::inVideo()
{
    QFETCH(int, frame);
    QFETCH(qint64, duration);
    QFETCH(double, frameTime);
    QFETCH(bool, inside);
    QCOMPARE(frameInVideo(frame, duration, frameTime), inside);
}

ORQ_REGISTER_TEST(TestVideoFrameMap)
#include "test_videoframemap.moc"
