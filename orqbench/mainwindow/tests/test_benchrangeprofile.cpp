// The range-profile window: what its plot holds after the reads of the
// "read range profile" button, and its distance boxes.
#include "benchtestsupport.h"
#include "plottingwidget.h"
#include "rangeprofileplot.h"
#include "testregistry.h"

#include <QDoubleSpinBox>
#include <qwt_plot.h>

namespace {

// Finds the plot window among the application's top-level widgets, hidden ones included. Null
// means that no such window exists, which the tests use to show that it is gone.
rangeProfilePlot *rangeProfileWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<rangeProfilePlot *>(top))
            return window;
    }
    return nullptr;
}

struct Graph {
    QVector<double> x;
    QVector<double> y;
};

// Reads one named graph of the single subplot at 1, 1. Both vectors stay empty when the window has
// no plottingWidget, so an empty result alone does not prove that a plot was there.
Graph graphOf(rangeProfilePlot *window, const char *name)
{
    Graph graph;
    auto *plot = window->findChild<plottingWidget *>();
    if (plot)
        plot->getGraphData(1, 1, QLatin1String(name), &graph.x, &graph.y);
    return graph;
}

// The x values expected for a profile of count bins, counted from zero: 3 gives 0, 1, 2.
QVector<double> binNumbers(int count)
{
    QVector<double> x;
    for (int i = 0; i < count; ++i)
        x << double(i);
    return x;
}

} // namespace

// The first two tests go through the button and the emulated sensor; the last two build the plot
// window directly and need no rig.
class TestBenchRangeProfile : public QObject {
    Q_OBJECT

private slots:
    void showsTheLastRead();
    void failedReadShowsTheWindowAndKeepsItsPlot();
    void emptyProfile();
    void titlesAndDistanceBoxes();
};

// Two reads: the graph holds exactly the 256 values of the second.
void TestBenchRangeProfile::showsTheLastRead()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    // The twin replays the emulated sensor's scene under a fixed clock. Its first profile is drawn
    // and dropped, so that the one kept lines up with the second click.
    SensorScene twin;
    twin.setClock([] { return quint64(4242424242ull); });
    twin.rangeProfile();
    const ORQ7318_RangeProfile_kt second = twin.rangeProfile();
    rig.click("pushButton_read_rangeProfile");
    rig.click("pushButton_read_rangeProfile");
    rangeProfilePlot *window = rangeProfileWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Range Profile"));
    QVector<double> amplitudes;
    for (uint8_kt v : second.ui8_rangeProfile_dB)
        amplitudes << double(v);
    const Graph profile = graphOf(window, "rangeProfile");
    QCOMPARE(profile.x, binNumbers(ORQ7318_RANGE_BINS));
    QCOMPARE(profile.y, amplitudes);
    QVERIFY(graphOf(window, "closeRangeBinCalib").y.isEmpty());
    // The box shows two decimals and stops at 99.99, so the expected value is rounded and capped
    // the same way: 1.234 becomes 123.4, then 123, then 1.23.
    QCOMPARE(window->findChild<QDoubleSpinBox *>("doubleSpinBox_distanceMin")->value(),
             qMin(99.99, double(qRound(double(second.f32_minDist_m) * 100)) / 100));
    // One window, kept and shown again after it was closed.
    window->close();
    rig.click("pushButton_read_rangeProfile");
    QCOMPARE(rangeProfileWindow(), window);
    QVERIFY(window->isVisible());
    // Destroying the main window must take the plot window with it, although that one is a
    // top-level widget.
    rig.window.reset();
    QVERIFY(!rangeProfileWindow());
}

void TestBenchRangeProfile::failedReadShowsTheWindowAndKeepsItsPlot()
{
    BenchRig rig;
    QVERIFY(rig.startConnected());
    // The fault hits only the next 0x02D4 request, the one this click sends, so the second click
    // succeeds without any clean-up.
    rig.emulator.injectFault(0x02D4, SensorFault::ErrorReply, FaultRepeat::Once, 4);
    rig.click("pushButton_read_rangeProfile");
    rangeProfilePlot *window = rangeProfileWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // A failed first read still opens the window, with nothing plotted in it.
    QVERIFY(graphOf(window, "rangeProfile").y.isEmpty());
    rig.click("pushButton_read_rangeProfile");
    const Graph shown = graphOf(window, "rangeProfile");
    QCOMPARE(shown.y.size(), ORQ7318_RANGE_BINS);
    rig.emulator.injectFault(0x02D4, SensorFault::ErrorReply, FaultRepeat::Once, 4);
    rig.click("pushButton_read_rangeProfile");
    // The third read fails again, and the values of the second stay on show rather than being
    // cleared.
    QCOMPARE(graphOf(window, "rangeProfile").y, shown.y);
}

void TestBenchRangeProfile::emptyProfile()
{
    rangeProfilePlot window;
    const unsigned char bins[3] = {1, 2, 3};
    window.setRangeProfile(bins, 3);
    QCOMPARE(graphOf(&window, "rangeProfile").y, QVector<double>({1, 2, 3}));
    // A count of zero empties the graph even though the pointer still leads to three values.
    window.setRangeProfile(bins, 0);
    QVERIFY(graphOf(&window, "rangeProfile").y.isEmpty());
    QVERIFY(graphOf(&window, "closeRangeBinCalib").y.isEmpty());
}

void TestBenchRangeProfile::titlesAndDistanceBoxes()
{
    rangeProfilePlot window;
    QCOMPARE(window.size(), QSize(839, 491));
    auto *plot = window.findChild<plottingWidget *>();
    QString title;
    QCOMPARE(plot->getTitleOfSubplot(1, 1, &title), 1);
    QCOMPARE(title, QString("Range Profile"));
    QCOMPARE(plot->plots.at(0)->axisTitle(QwtPlot::xBottom).text(), QString("Range Bins [#]"));
    QCOMPARE(plot->plots.at(0)->axisTitle(QwtPlot::yLeft).text(), QString("Amplitude [dB]"));
    // Both values lie above what their boxes accept, so each is cut to its own maximum: 150 to
    // 99.99 and 300 to 255.
    window.setDistanceRange(150.0f, 300.0f);
    auto *minimum = window.findChild<QDoubleSpinBox *>("doubleSpinBox_distanceMin");
    auto *maximum = window.findChild<QDoubleSpinBox *>("doubleSpinBox_distanceMax");
    QCOMPARE(minimum->text(), QString("99.99m"));
    QCOMPARE(maximum->text(), QString("255.00m"));
}

ORQ_REGISTER_TEST(TestBenchRangeProfile)
#include "test_benchrangeprofile.moc"
