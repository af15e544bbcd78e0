#include "plot3d.h"
#include "plot3dconfig.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSpinBox>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <QtTest>

using namespace QtDataVisualization;

namespace {
QSpinBox *box(const plot3d &view, const char *name)
{
    return view.panel()->findChild<QSpinBox *>(QLatin1String(name));
}

QPair<float, float> range(const QValue3DAxis *axis)
{
    return {axis->min(), axis->max()};
}

// A matrix of d rows of r values, value(i, j) given.
template <class F>
QVector<double> matrix(int r, int d, F value)
{
    QVector<double> m(r * d);
    for (int i = 0; i < d; ++i)
        for (int j = 0; j < r; ++j)
            m[i * r + j] = value(i, j);
    return m;
}
} // namespace

class TestPlot3d : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dimensions_data();
    void dimensions();
    void updatePlacesItems();
    void hiddenViewIgnoresUpdate();
    void panelLimits();
    void heightActsWhenEditingEnds();
    void thresholdCheckBox();
    void grabShowsGreyThreshold();
    void createAndDestroyRepeatedly();
};

void TestPlot3d::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QFAIL("These tests need a real X screen (xcb platform, for example under xvfb-run); "
              "the offscreen platform gives no OpenGL context for the 3-D view.");
    QOpenGLContext context;
    if (!context.create())
        QFAIL("No OpenGL context could be created on this display (Mesa's llvmpipe expected).");
}

void TestPlot3d::dimensions_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("xMax");
    QTest::addColumn<int>("zMax");
    QTest::addColumn<int>("rangeBox");
    QTest::addColumn<int>("dopplerBox");
    QTest::addColumn<int>("rows");
    QTest::newRow("64 x 32") << 64 << 32 << 64 << 32 << 64 << 32 << 32;
    QTest::newRow("600 range bins") << 600 << 32 << 512 << 32 << 512 << 32 << 32;
    QTest::newRow("256 x 256 changes no box") << 256 << 256 << 256 << 256 << 256 << 256 << 256;
    QTest::newRow("600 Doppler bins keep 512 rows") << 64 << 600 << 64 << 512 << 64 << 512 << 512;
    QTest::newRow("negative range bins") << -1 << 4 << 1 << 4 << 0 << 4 << 4;
}

void TestPlot3d::dimensions()
{
    QFETCH(int, r);
    QFETCH(int, d);
    QFETCH(int, xMax);
    QFETCH(int, zMax);
    QFETCH(int, rangeBox);
    QFETCH(int, dopplerBox);
    QFETCH(int, rows);
    if (r < 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("invalid range for axis"));
    plot3d view(r, d, true);
    QCOMPARE(range(view.graphView()->axisX()), qMakePair(0.0f, float(xMax)));
    QCOMPARE(range(view.graphView()->axisZ()), qMakePair(0.0f, float(zMax)));
    QCOMPARE(box(view, "spinBox_RangeMax")->value(), rangeBox);
    QCOMPARE(box(view, "spinBox_DopplerMax")->value(), dopplerBox);
    QCOMPARE(view.storedDopplerBins(), rows);

    // A matrix of exactly the stored rows: nothing beyond it is read (ASan).
    const int width = qMax(0, r);
    QVector<double> fft = matrix(width, rows, [](int i, int j) { return i + j; });
    view.slotUpdateForced(fft.data(), fft.data());
    const QSurfaceDataArray &array = *view.fftSurface()->dataProxy()->array();
    QCOMPARE(array.size(), rows);
    for (const QSurfaceDataRow *row : array)
        QCOMPARE(row->size(), width);
}

void TestPlot3d::updatePlacesItems()
{
    plot3d view(3, 4, false);
    const QVector<double> fft = matrix(3, 4, [](int i, int j) { return 10 * i + j + 0.5; });
    QVector<double> thresh = matrix(3, 4, [](int, int) { return 7; });
    view.slotUpdateForced(const_cast<double *>(fft.data()), thresh.data());
    const QSurfaceDataArray &array = *view.fftSurface()->dataProxy()->array();
    QCOMPARE(array.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(array[i]->size(), 3);
        for (int j = 0; j < 3; ++j)
            QCOMPARE(array[i]->at(j).position(), QVector3D(j, float(10 * i + j + 0.5), i));
    }
    QCOMPARE(view.thresholdSurface()->dataProxy()->array()->at(2)->at(1).y(), 7.0f);

    // Only the FFT: the threshold surface is emptied, its rows kept in place.
    view.slotUpdateForced(const_cast<double *>(fft.data()), nullptr);
    const QSurfaceDataArray &threshold = *view.thresholdSurface()->dataProxy()->array();
    QCOMPARE(threshold.size(), 4);
    for (const QSurfaceDataRow *row : threshold)
        QVERIFY(row->isEmpty());
    QCOMPARE(view.fftSurface()->dataProxy()->array()->at(3)->size(), 3);
}

void TestPlot3d::hiddenViewIgnoresUpdate()
{
    plot3d view(2, 2, false);
    QVector<double> fft{1, 2, 3, 4};
    view.slotUpdate(fft.data(), fft.data()); // never shown
    QCOMPARE(view.fftSurface()->dataProxy()->rowCount(), 0);
    view.slotUpdateForced(fft.data(), fft.data());
    QCOMPARE(view.fftSurface()->dataProxy()->rowCount(), 2);

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVector<double> other{5, 6, 7, 8};
    view.slotUpdate(other.data(), nullptr);
    QCOMPARE(view.fftSurface()->dataProxy()->itemAt(1, 1)->y(), 8.0f);
    view.showMinimized();
    QTRY_VERIFY(view.isMinimized());
    view.slotUpdate(fft.data(), fft.data());
    QCOMPARE(view.fftSurface()->dataProxy()->itemAt(1, 1)->y(), 8.0f);
}

void TestPlot3d::panelLimits()
{
    plot3d view(64, 32, true);
    QSpinBox *rangeMin = box(view, "spinBox_RangeMin");
    QSpinBox *rangeMax = box(view, "spinBox_RangeMax");
    const QValue3DAxis *x = view.graphView()->axisX();

    rangeMin->setValue(10);
    QCOMPARE(range(x), qMakePair(10.0f, 64.0f));
    rangeMin->setValue(70); // capped by the maximum at 64: not below it
    QCOMPARE(rangeMin->value(), 64);
    QCOMPARE(range(x), qMakePair(10.0f, 64.0f));

    plot3d other(64, 32, true);
    QSpinBox *max2 = box(other, "spinBox_RangeMax");
    max2->setValue(20);
    QCOMPARE(range(other.graphView()->axisX()), qMakePair(0.0f, 20.0f));
    QCOMPARE(box(other, "spinBox_RangeMin")->maximum(), 20);
    QCOMPARE(box(other, "spinBox_DopplerMin")->maximum(), 32);
    QCOMPARE(box(other, "spinBox_DopplerMax")->value(), 32);
    QCOMPARE(range(other.graphView()->axisZ()), qMakePair(0.0f, 32.0f));

    box(other, "spinBox_DopplerMin")->setValue(5);
    QCOMPARE(range(other.graphView()->axisZ()), qMakePair(5.0f, 32.0f));
    QCOMPARE(box(other, "spinBox_DopplerMax")->minimum(), 5);
    QCOMPARE(range(other.graphView()->axisX()), qMakePair(0.0f, 20.0f));
    Q_UNUSED(rangeMax);
}

void TestPlot3d::heightActsWhenEditingEnds()
{
    plot3d view(8, 8, true);
    QSpinBox *low = box(view, "spinBox_Height_Min");
    QSpinBox *high = box(view, "spinBox_Height_Max");
    const QValue3DAxis *y = view.graphView()->axisY();
    high->setValue(50);
    low->setValue(-20);
    QCOMPARE(range(y), qMakePair(0.0f, 100.0f));
    emit high->editingFinished();
    QCOMPARE(range(y), qMakePair(-20.0f, 50.0f));
    QCOMPARE(low->maximum(), 50);
    low->setValue(10);
    emit low->editingFinished();
    QCOMPARE(range(y), qMakePair(10.0f, 50.0f));
    QCOMPARE(high->minimum(), 10);
}

void TestPlot3d::thresholdCheckBox()
{
    plot3d view(2, 2, true);
    QCheckBox *threshold = view.panel()->findChild<QCheckBox *>("checkBox_2");
    QCheckBox *fft = view.panel()->findChild<QCheckBox *>("checkBox");
    QCOMPARE(threshold->text(), QString("Threshold"));
    threshold->setChecked(false);
    QVERIFY(!view.thresholdSurface()->isVisible());
    QVERIFY(view.fftSurface()->isVisible());
    QVector<double> m{1, 2, 3, 4};
    view.slotUpdateForced(m.data(), m.data());
    QCOMPARE(view.thresholdSurface()->dataProxy()->rowCount(), 2);
    fft->setChecked(false);
    QVERIFY(!view.fftSurface()->isVisible());
    threshold->setChecked(true);
    QVERIFY(view.thresholdSurface()->isVisible());
}

// With the threshold above the FFT, the pixels that hiding the threshold
// changes belong to its surface: grey, however it is lit.
void TestPlot3d::grabShowsGreyThreshold()
{
    const int r = 32, d = 32;
    plot3d view(r, d, true);
    view.resize(932, 632);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVector<double> fft = matrix(r, d, [](int i, int j) { return 20 + (i + j) % 10; });
    QVector<double> thresh = matrix(r, d, [](int, int) { return 80; });
    view.slotUpdateForced(fft.data(), thresh.data());
    QImage with;
    view.grabImage(with);
    QVERIFY(!with.isNull());
    view.panel()->findChild<QCheckBox *>("checkBox_2")->setChecked(false);
    QImage without;
    view.grabImage(without);
    QCOMPARE(without.size(), with.size());

    int changed = 0, grey = 0;
    for (int yy = 0; yy < with.height(); ++yy) {
        for (int xx = 0; xx < with.width(); ++xx) {
            const QColor a = with.pixelColor(xx, yy);
            if (a == without.pixelColor(xx, yy))
                continue;
            ++changed;
            if (qAbs(a.red() - a.green()) <= 8 && qAbs(a.green() - a.blue()) <= 8)
                ++grey;
        }
    }
    QVERIFY2(changed > 1000, qPrintable(QString("only %1 pixels changed").arg(changed)));
    QVERIFY2(grey > changed * 95 / 100, qPrintable(QString("%1 of %2 grey").arg(grey).arg(changed)));
}

void TestPlot3d::createAndDestroyRepeatedly()
{
    QVector<double> m = matrix(16, 16, [](int i, int j) { return i * j; });
    for (int k = 0; k < 20; ++k) {
        plot3d view(16, 16, k % 2 == 0);
        view.slotUpdateForced(m.data(), k % 3 ? m.data() : nullptr);
    }
}

ORQ_REGISTER_TEST(TestPlot3d)
#include "test_plot3d.moc"
