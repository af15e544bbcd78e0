// The emulated sensor's scene: motion with turns at the limits, power over
// range, the filter on the reported points, peaks in the range profile.
#include "sensorscene.h"
#include "testregistry.h"

#include <QtTest>
#include <memory>

// Lets QTest::addColumn and QFETCH carry the filter struct as a column type in filter_data and
// filter.
Q_DECLARE_METATYPE(ORQ7318_PointCloudFilterParm_kt)

namespace {

// A scene with given targets between 0.5 m and 40 m and a clock the test sets.
struct FixedScene {
    // The scene starts with no targets of its own, so the cloud holds just the ones passed in
    // here.
    FixedScene(const QVector<SensorScene::Target> &targets) : scene(0)
    {
        scene.setRangeLimits(0.5f, 40.0f);
        scene.setTargets(targets);
        // The lambda captures this and reads now_us at call time, so a test can change the time
        // after construction. A copied FixedScene would still read the clock of the original, so
        // keep it in place.
        scene.setClock([this] { return now_us; });
    }
    SensorScene scene;
    quint64 now_us = 0;
};

ORQ7318_PointCloudFilterParm_kt minMax(quint16 rangeMin, quint16 rangeMax, qint16 vMin, qint16 vMax)
{
    // Ranges are in millimetres and velocities in mm/s: 8000 to 20000 keeps the targets at 10 and
    // 15 m. The trailing 0, 1, 0 switch on the min/max window and leave the single target filter
    // off.
    return {rangeMin, rangeMax, vMin, vMax, 0, 1, 0};
}

} // namespace

// Each test builds its own scene, so no filter, clock or cycle count carries over from one to the
// next.
class TestSensorEmuScene : public QObject {
    Q_OBJECT

private slots:
    void motion_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("speed");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<float>("range");
        QTest::addColumn<float>("velocity");
        QTest::newRow("at rest time") << 10.0f << 2.0f << 0.0 << 10.0f << 2.0f;
        QTest::newRow("moving out") << 10.0f << 2.0f << 5.0 << 20.0f << 2.0f;
        // Without limits the target would be at 10 + 2 * 20 = 50 m. The 10 m beyond the 40 m limit
        // fold back to 30 m and the velocity changes sign.
        QTest::newRow("turned at the far limit") << 10.0f << 2.0f << 20.0 << 30.0f << -2.0f;
        // 10 - 2 * 7.5 = -5 m lies 5.5 m below the 0.5 m limit, which folds to 0.5 + 5.5 = 6 m,
        // now moving out.
        QTest::newRow("turned at the near limit") << 10.0f << -2.0f << 7.5 << 6.0f << 2.0f;
        // A round is twice the 39.5 m between the limits: 79 m, or 39.5 s at 2 m/s. After two
        // turns both range and direction are back at the start.
        QTest::newRow("one full round") << 10.0f << 2.0f << 39.5 << 10.0f << 2.0f;
    }
    void motion()
    {
        QFETCH(float, start);
        QFETCH(float, speed);
        QFETCH(double, seconds);
        QFETCH(float, range);
        QFETCH(float, velocity);
        FixedScene f({{start, speed, 0}});
        f.now_us = quint64(seconds * 1e6);
        const ORQ7318_PointCloud_kt cloud = f.scene.pointCloud();
        QCOMPARE(int(cloud.ui16_nrOfPoints), 1);
        // Folding is float arithmetic, so the range gets a tolerance of 1 mm.
        QVERIFY(qAbs(cloud.points[0].f32_range_m - range) < 1e-3f);
        QCOMPARE(cloud.points[0].f32_velocity_mps, velocity);
        QCOMPARE(cloud.ui64_timeStamp_us, f.now_us);
    }

    void headerAndPower()
    {
        // Both targets differ in range alone, so a difference in power or SNR can come only from
        // distance. The points are expected in the order of the targets.
        FixedScene f({{5.0f, 0.0f, 0}, {30.0f, 0.0f, 0}});
        const ORQ7318_PointCloud_kt first = f.scene.pointCloud();
        const ORQ7318_PointCloud_kt second = f.scene.pointCloud();
        // The cycle id advances with each cloud requested, even though the clock stands still
        // here.
        QCOMPARE(int(second.ui16_cycleId), int(first.ui16_cycleId) + 1);
        QVERIFY(first.points[0].ui8_power_dB > first.points[1].ui8_power_dB);
        QVERIFY(first.points[0].ui8_snr_dB > first.points[1].ui8_snr_dB);
    }

    void targetCountIsBounded()
    {
        // A count above the limit is cut to 100 and a negative one becomes 0; neither is refused.
        SensorScene scene(250);
        QCOMPARE(scene.targetCount(), 100);
        QCOMPARE(int(scene.pointCloud().ui16_nrOfPoints), 100);
        scene.setTargetCount(-3);
        QCOMPARE(int(scene.pointCloud().ui16_nrOfPoints), 0);
    }

    // Targets at 2, 10, 15 and 30 m; velocities 1, -2, 3, -4 m/s.
    void filter_data()
    {
        QTest::addColumn<ORQ7318_PointCloudFilterParm_kt>("filter");
        QTest::addColumn<QVector<float>>("ranges");
        ORQ7318_PointCloudFilterParm_kt off = SensorScene::defaultFilter();
        QTest::newRow("off") << off << QVector<float>{2, 10, 15, 30};
        QTest::newRow("range window") << minMax(8000, 20000, -20000, 20000) << QVector<float>{10, 15};
        // The upper velocity of -1 mm/s shuts out targets at rest as well as receding ones,
        // leaving -2 and -4 m/s.
        QTest::newRow("approaching only") << minMax(0, 40000, -20000, -1) << QVector<float>{10, 30};
        QTest::newRow("window edges are inside") << minMax(10000, 15000, -20000, 20000) << QVector<float>{10, 15};
        // No target lies between 8 and 9 m, so an enabled window would return nothing. Getting all
        // four back shows that the enable flag decides, not the limits.
        ORQ7318_PointCloudFilterParm_kt minMaxOff = minMax(8000, 9000, 0, 0);
        minMaxOff.ui8_minMaxFilterEnable = 0;
        QTest::newRow("window not enabled") << minMaxOff << QVector<float>{2, 10, 15, 30};
        for (quint16 type = 0; type <= 4; ++type) {
            ORQ7318_PointCloudFilterParm_kt single = off;
            single.ui8_singleTargetFilterEnable = 1;
            single.ui16_singleTargetFilterType = type;
            // Indexed by filter type, so it needs an entry for each pass of the loop. Type 1
            // expects the mean, (2 + 10 + 15 + 30) / 4 = 14.25 m, a range at which no target
            // stands.
            const float expected[] = {2.0f, 14.25f, 15.0f, 2.0f, 30.0f};
            QTest::addRow("single target, type %d", type) << single << QVector<float>{expected[type]};
        }
    }
    void filter()
    {
        QFETCH(ORQ7318_PointCloudFilterParm_kt, filter);
        QFETCH(QVector<float>, ranges);
        // The clock stays at 0, so the targets have not moved and the ranges can be compared
        // without a tolerance. The order of the points counts too.
        FixedScene f({{2, 1, 10}, {10, -2, 0}, {15, 3, 0}, {30, -4, 0}});
        f.scene.setFilter(filter);
        const ORQ7318_PointCloud_kt cloud = f.scene.pointCloud();
        QVector<float> got;
        for (int i = 0; i < cloud.ui16_nrOfPoints; ++i)
            got.append(cloud.points[i].f32_range_m);
        QCOMPARE(got, ranges);
    }

    void rangeProfilePeaks()
    {
        FixedScene f({{10.0f, 0.0f, 5}, {25.0f, 0.0f, 5}});
        const ORQ7318_RangeProfile_kt profile = f.scene.rangeProfile();
        QCOMPARE(profile.f32_minDist_m, 0.0f);
        QCOMPARE(profile.f32_maxDist_m, 40.0f);
        // By default the bins spread over 0 to 40 m in 255 steps of about 0.157 m, which puts 10 m
        // in bin 64 and 25 m in bin 159.
        const float binWidth = 40.0f / 255.0f;
        int floorBins = 0;
        for (int bin = 0; bin < ORQ7318_RANGE_BINS; ++bin) {
            const float range = bin * binWidth;
            // Bins within 1 m of a target may belong to the flank of its peak, so only the others
            // must show the noise floor.
            if (qAbs(range - 10.0f) > 1.0f && qAbs(range - 25.0f) > 1.0f) {
                QVERIFY(profile.ui8_rangeProfile_dB[bin] >= 19 && profile.ui8_rangeProfile_dB[bin] <= 25);
                ++floorBins;
            }
        }
        // Guards the loop above: if its condition excluded too many bins, the floor checks would
        // pass without testing much.
        QVERIFY(floorBins > 200);
        const int near = qRound(10.0f / binWidth);
        const int far = qRound(25.0f / binWidth);
        QVERIFY(profile.ui8_rangeProfile_dB[near] > profile.ui8_rangeProfile_dB[far]);
        QVERIFY(profile.ui8_rangeProfile_dB[far] > 40);
    }

    // The display's spacing: each peak where the display puts its range.
    void rangeProfileAtAGivenBinWidth()
    {
        FixedScene f({{3.0f, 0.0f, 5}, {12.0f, 0.0f, 5}, {30.0f, 0.0f, 5}});
        f.scene.setBinWidth(0.04998752f);
        const ORQ7318_RangeProfile_kt profile = f.scene.rangeProfile();
        // 3 m falls in bin 60 at this spacing, and the peak must stand above both neighbours.
        const int peak = qRound(3.0f / 0.04998752f);
        QVERIFY(profile.ui8_rangeProfile_dB[peak] > 60);
        QVERIFY(profile.ui8_rangeProfile_dB[peak] > profile.ui8_rangeProfile_dB[peak - 1]);
        QVERIFY(profile.ui8_rangeProfile_dB[peak] > profile.ui8_rangeProfile_dB[peak + 1]);
        // 12 m is bin 240; 30 m lies past the last bin (12.747 m) and leaves
        // nothing; nothing sits at a third of 3 m, where the default spacing
        // would put it.
        QVERIFY(profile.ui8_rangeProfile_dB[qRound(12.0f / 0.04998752f)] > 40);
        // Bin 250 is about 12.5 m, clear of the 12 m peak. A target past the end that was clamped
        // into the last bin would show up here.
        for (int bin = 250; bin < ORQ7318_RANGE_BINS; ++bin)
            QVERIFY(profile.ui8_rangeProfile_dB[bin] <= 25);
        // 1 m is bin 20; the default spacing would put the 3 m target in bin 19, right beside it.
        QVERIFY(profile.ui8_rangeProfile_dB[qRound(1.0f / 0.04998752f)] <= 25);
        f.scene.setBinWidth(-1.0f); // refused
        // The earlier width must still apply after the refusal, which keeps the 3 m peak in the
        // same bin.
        QCOMPARE(f.scene.rangeProfile().ui8_rangeProfile_dB[peak] > 60, true);
    }

    void targetsStayWithinTheRangeLimits()
    {
        SensorScene scene(0);
        scene.setRangeLimits(0.5f, 10.0f);
        // Set after the limits, so the 100 targets are created with the 0.5 to 10 m range already
        // in force.
        scene.setTargetCount(100);
        for (quint64 t = 0; t < 60'000'000; t += 1'250'000) {
            // Captures t by value because the scene keeps the clock after this pass of the loop
            // has ended.
            scene.setClock([t] { return t; });
            const ORQ7318_PointCloud_kt cloud = scene.pointCloud();
            QCOMPARE(int(cloud.ui16_nrOfPoints), 100);
            for (int i = 0; i < cloud.ui16_nrOfPoints; ++i)
                QVERIFY(cloud.points[i].f32_range_m >= 0.5f && cloud.points[i].f32_range_m <= 10.0f);
        }
    }

    void factoryDefaults()
    {
        SensorScene scene;
        scene.setFilter(minMax(1, 2, 3, 4));
        scene.storeApplicationSettings(1250000);
        QCOMPARE(scene.storedBaudRate(), 1250000u);
        scene.restoreFactoryDefaults();
        const ORQ7318_PointCloudFilterParm_kt got = scene.filter();
        const ORQ7318_PointCloudFilterParm_kt defaults = SensorScene::defaultFilter();
        // The structs are compared as raw bytes; 12 covers five 16-bit fields and two 8-bit flags.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&got), 12),
                 QByteArray(reinterpret_cast<const char *>(&defaults), 12));
        QCOMPARE(scene.storedBaudRate(), 115200u);
    }
};

ORQ_REGISTER_TEST(TestSensorEmuScene)
#include "test_sensoremu_scene.moc"
