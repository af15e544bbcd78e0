// One composed scene against a reviewed picture: sensor, grid, targets, a
// ruler and the reference line. Set ORQ_UPDATE_GOLDEN=1 to write it anew.
#include "viewhost.h"

#include "goldenimage.h"
#include "testregistry.h"

namespace {
const char *const goldenName = "radar_scene.png";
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

    // Text antialiasing may differ by a few levels between FreeType builds.
    ORQ_COMPARE_GOLDEN(actual, QString(ORQ_RADARVIEW_GOLDEN_DIR) + "/" + goldenName, orqtest::GoldenTolerance());
}

ORQ_REGISTER_TEST(TestRadarGolden)
#include "test_golden.moc"
