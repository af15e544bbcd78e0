// One composed scene against a reviewed picture: sensor, grid, targets, a
// ruler and the reference line. Set ORQ_UPDATE_GOLDEN=1 to write it anew.
#include "viewhost.h"

#include "testregistry.h"

#include <QDir>

namespace {

const char *const goldenName = "radar_scene.png";

// Channels closer than this count as equal: text antialiasing may differ
// by a few levels between FreeType builds.
const int channelTolerance = 24;
// Share of pixels that may differ beyond that.
const double pixelTolerance = 0.002;

QString outputDir()
{
    const QString dir = qEnvironmentVariableIsEmpty("ORQ_TEST_TMP") ? QDir::tempPath()
                                                                     : qEnvironmentVariable("ORQ_TEST_TMP");
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class TestRadarGolden : public QObject
{
    Q_OBJECT
private slots:
    void composedScene();
};

void TestRadarGolden::composedScene()
{
    ViewHost host(QSize(646, 486));
    swplot &view = *host.view;
    view.slotShowGrid(true);
    QList<targetList_kt> targets;
    for (int i = 0; i < 12; ++i) {
        const float azimuth = -55.0f + 10.0f * i;
        const float range = 2.0f + 0.7f * i;
        const float velocity = -3.3f + 0.6f * i;
        const float power = -50.0f + 10.0f * i;
        targets << targetList_kt{power, range, velocity, azimuth, 0, 0};
    }
    view.pointSizeFactor = 0.15;
    view.drawTargets(&targets);
    view.slotAddLineal();
    const float ends[] = {30, 20, 60, 20};
    std::copy(std::begin(ends), std::end(ends), std::begin(view.referencePoints));
    view.showReferenceLayer = true;
    view.drawReferenceLength();
    view.refreshPlot();
    const QImage actual = host.shown();

    const QString goldenPath = QString(ORQ_RADARVIEW_GOLDEN_DIR) + "/" + goldenName;
    if (qEnvironmentVariableIsSet("ORQ_UPDATE_GOLDEN")) {
        QVERIFY(actual.save(goldenPath));
        QSKIP("golden picture written; review it before committing");
    }
    QImage golden(goldenPath);
    QVERIFY2(!golden.isNull(), qPrintable("missing " + goldenPath));
    golden = golden.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(actual.size(), golden.size());

    QImage diff = actual.copy();
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), g = golden.pixel(x, y);
            const bool same = qAbs(qRed(a) - qRed(g)) <= channelTolerance && qAbs(qGreen(a) - qGreen(g)) <= channelTolerance
                              && qAbs(qBlue(a) - qBlue(g)) <= channelTolerance;
            diff.setPixel(x, y, same ? qRgb(qGray(a) / 3 + 170, qGray(a) / 3 + 170, qGray(a) / 3 + 170) : qRgb(255, 0, 0));
            differing += same ? 0 : 1;
        }
    }
    const double share = double(differing) / (actual.width() * actual.height());
    if (share > pixelTolerance) {
        const QString dir = outputDir();
        actual.save(dir + "/radar_scene_actual.png");
        diff.save(dir + "/radar_scene_diff.png");
        QFAIL(qPrintable(QString("%1 pixels differ; actual and diff written to %2").arg(differing).arg(dir)));
    }
}

ORQ_REGISTER_TEST(TestRadarGolden)
#include "test_golden.moc"
