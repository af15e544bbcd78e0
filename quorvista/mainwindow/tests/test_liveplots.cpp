// The live display against an emulated sensor through the real search: the
// frames on every view, the range profile's peaks under their markers, the
// time curves held to their window, and "Write to Sensor" changing what the
// sensor reports.
#include "dialogseam.h"
#include "emulatedports.h"
#include "mainwindowhost.h"
#include "qcustomplot.h"
#include "swplot.h"
#include "targetlistwindow.h"
#include "testregistry.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QtTest>
#include <cmath>

namespace {

const int kWait = 10000; // only a hung reader runs into it
const float kBinWidth = 0.04998752f;

QCPCurve *curveOf(QWidget *plot, int index)
{
    return qobject_cast<QCPCurve *>(qobject_cast<QCustomPlot *>(plot)->plottable(index));
}

} // namespace

class TestLivePlots : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void framesOnEveryView();
    void writeToSensor();

private:
    // A sensor on COM3 with 12 targets within 10 m and the display's bin
    // spacing, found by Search && Connect.
    static SensorEmulator *sensorOn(EmulatedPorts &ports, quint32 rate)
    {
        SensorEmulator *sensor = ports.add(3, rate);
        if (sensor) {
            sensor->scene().setRangeLimits(0.5f, 10.0f);
            sensor->scene().setBinWidth(kBinWidth);
            sensor->scene().setTargetCount(12);
        }
        return sensor;
    }
    static bool connect(MainWindowHost &w)
    {
        QTest::ignoreMessage(QtDebugMsg, "  pseudo-terminal COM3");
        w.ui()->pushButtonSearchAndConnect->click();
        return QTest::qWaitFor(
            [&] { return w.ui()->pushButtonSearchAndConnect->text() == QLatin1String("Disconnect"); }, kWait);
    }
};

void TestLivePlots::cleanup()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestLivePlots::framesOnEveryView()
{
    EmulatedPorts ports;
    QVERIFY(sensorOn(ports, 1250000));
    DialogScript dialogs;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    ui->spinBoxTimeSlotRangeVsTime->setValue(1);
    ui->spinBoxTimeSlotVelocityVsTime->setValue(1);
    QVERIFY(connect(w));

    QCPCurve *range = curveOf(ui->widgetHistogramRange, 0);
    QCPCurve *velocity = curveOf(ui->widgetHistogramVelocity, 0);
    QTRY_VERIFY_WITH_TIMEOUT(range->dataCount() > 0, kWait);
    const double first = range->data()->constBegin()->key;
    // Frames for well over the 1 s window: the first ones have gone.
    QTest::qWait(2500);
    QVERIFY(dialogs.asked().isEmpty());
    QCOMPARE(velocity->dataCount(), range->dataCount());
    QCOMPARE(range->dataCount() % 12, 0); // whole frames, every target within the limits
    const double newest = (range->data()->constEnd() - 1)->key;
    const double oldest = range->data()->constBegin()->key;
    QVERIFY(oldest > first);
    QVERIFY2(newest - oldest <= 1.0, qPrintable(QString::number(newest - oldest)));
    for (auto it = range->data()->constBegin(); it != range->data()->constEnd(); ++it)
        QVERIFY(it->value >= 0.5 && it->value <= 10.0);
    const QCPRange axis = ui->widgetHistogramRange->xAxis->range();
    QCOMPARE(axis.size(), 1.0);
    QVERIFY(newest <= axis.upper && newest > axis.upper - 0.5);

    QVERIFY(!w->radarView->targetHistory.isEmpty());
    QStandardItemModel *targets = MainWindowTestAccess::targetListWindow(*w)->model;
    QVERIFY(!targets->index(0, 0).data().toString().isEmpty());

    // Each marker sits on its target's peak: the bin at range / width (a
    // stronger neighbour may lift the bin; a bin off loses 6 dB).
    QCPCurve *profile = curveOf(ui->widgetRangeProfile, 0);
    QCPCurve *markers = curveOf(ui->widgetRangeProfile, 1);
    QCOMPARE(profile->dataCount(), 256);
    QVERIFY(markers->dataCount() > 0);
    QVector<double> bins;
    for (auto it = profile->data()->constBegin(); it != profile->data()->constEnd(); ++it)
        bins << it->value;
    for (auto it = markers->data()->constBegin(); it != markers->data()->constEnd(); ++it) {
        const int bin = int(std::lround(it->key / double(kBinWidth)));
        double peak = 0;
        for (int b = std::max(0, bin - 1); b <= std::min(255, bin + 1); ++b)
            peak = std::max(peak, bins[b]);
        QVERIFY2(peak >= it->value - 6, qPrintable(QStringLiteral("%1 m: marker %2, profile %3")
                                                              .arg(it->key).arg(it->value).arg(peak)));
    }
}

void TestLivePlots::writeToSensor()
{
    EmulatedPorts ports;
    SensorEmulator *sensor = sensorOn(ports, 1250000);
    QVERIFY(sensor);
    DialogScript dialogs;
    MainWindowHost w;
    Ui::MainWindow *ui = w.ui();
    QVERIFY(connect(w));
    QCOMPARE(ui->comboBoxBaudrate->currentText(), QStringLiteral("1250000"));

    // A filter that keeps only the targets between 2.5 and 7.25 m.
    ui->doubleSpinBoxRangeFilterMin->setValue(2.5);
    ui->doubleSpinBoxRangeFilterMax->setValue(7.25);
    ui->doubleSpinBoxVelocityMin->setValue(-15280);
    ui->doubleSpinBoxVelocityMax->setValue(15280);
    ui->checkBoxMinMaxFilter->setChecked(true);
    ui->checkBoxSingleTargetFilter->setChecked(false);
    ui->comboBoxSingleTargetFilter->setCurrentIndex(3);
    const int stores = sensor->scene().settingsStoreCount();
    ui->pushButtonSendParameter->click();
    QVERIFY(!ui->pushButtonSendParameter->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ui->pushButtonSendParameter->isEnabled(), kWait);
    QVERIFY(dialogs.asked().isEmpty());
    const ORQ7318_PointCloudFilterParm_kt filter = sensor->scene().filter();
    QCOMPARE(filter.ui16_rangeMin_mm, quint16(2500));
    QCOMPARE(filter.ui16_rangeMax_mm, quint16(7250));
    QCOMPARE(filter.si16_velocityMin_mmps, qint16(-15280));
    QCOMPARE(filter.si16_velocityMax_mmps, qint16(15280));
    QCOMPARE(filter.ui16_singleTargetFilterType, quint16(3));
    QCOMPARE(filter.ui8_minMaxFilterEnable, quint8(1));
    QCOMPARE(filter.ui8_singleTargetFilterEnable, quint8(0));
    QCOMPARE(sensor->scene().settingsStoreCount(), stores + 1);

    // What the sensor reports follows: from the next frame on, the markers
    // stay within the filter.
    QCPCurve *markers = curveOf(ui->widgetRangeProfile, 1);
    QCPCurve *range = curveOf(ui->widgetHistogramRange, 0);
    const auto newestKey = [range] { return range->dataCount() ? (range->data()->constEnd() - 1)->key : 0.0; };
    const double atReport = newestKey();
    QTRY_VERIFY_WITH_TIMEOUT(newestKey() > atReport, kWait);
    for (auto it = markers->data()->constBegin(); it != markers->data()->constEnd(); ++it)
        QVERIFY2(it->key >= 2.5 && it->key <= 7.25, qPrintable(QString::number(it->key)));

    // A baud change: both sides move to 115200 and the frames keep coming.
    ui->comboBoxBaudrate->setCurrentText(QStringLiteral("115200"));
    ui->pushButtonSendParameter->click();
    QTRY_VERIFY_WITH_TIMEOUT(ui->pushButtonSendParameter->isEnabled(), kWait);
    QVERIFY(dialogs.asked().isEmpty());
    QCOMPARE(sensor->baudRate(), 115200u);
    const double before = newestKey();
    QTRY_VERIFY_WITH_TIMEOUT(newestKey() > before + 0.5, kWait);
}

ORQ_REGISTER_TEST(TestLivePlots)
#include "test_liveplots.moc"
