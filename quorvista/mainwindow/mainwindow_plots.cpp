// Live plots and the frame display, the range profile's mouse handlers, the
// pointer's range in the status bar, and the settings written to the sensor.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "dialogseam.h"
#include "dotscatter.h"
#include "frameclock.h"
#include "mainwindowtypes.h"
#include "qcustomplot.h"
#include "swplot.h"
#include "targetlist.h"

#include <cmath>

namespace {

// Date and time labels every 10 s: the ticker keeps its step whatever the
// axis range.
class TenSecondTicker : public QCPAxisTickerDateTime
{
protected:
    // Date-time axes count in seconds, so 10 means 10 s. A 60 s window gets about 6 ticks and a
    // 600 s window about 60, where the base class would adapt the step to the range.
    double getTickStep(const QCPRange &range) override
    {
        Q_UNUSED(range);
        return 10;
    }
};

// Creates one value-over-time plot and hands the curve back through the pointer reference. The
// curve registers itself with the plot that its axes belong to, and the plot then owns it, so
// nobody else may delete it.
void setupTimePlot(QCustomPlot *plot, QCPCurve *&curve, const QColor &colour, const QString &name,
                   const QString &valueLabel, double valueLow, double valueHigh)
{
    // A 3 px disc per point, drawn the fast way (dotscatter.h).
    curve = new DotCurve(plot->xAxis, plot->yAxis, colour, 3);
    curve->setPen(QPen(colour));
    curve->setName(name);
    // The points of one frame share one time, so a connecting line would run up and down between
    // its targets.
    curve->setLineStyle(QCPCurve::lsNone);

    plot->yAxis->setLabel(valueLabel);
    plot->xAxis->setLabel(QStringLiteral("Time"));
    auto ticker = QSharedPointer<TenSecondTicker>::create();
    ticker->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
    plot->xAxis->setTicker(ticker);

    plot->axisRect()->setupFullAxesBox();
    // Only the value axis can be dragged or zoomed: showTimeWindow() sets the time axis anew with
    // each frame, which would undo a horizontal drag at once.
    plot->axisRect()->setRangeDrag(Qt::Vertical);
    plot->axisRect()->setRangeZoom(Qt::Vertical);
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
    // Only a starting range: new frames leave this axis alone, so the user's own zoom stays.
    plot->yAxis->setRange(valueLow, valueHigh);
}

// The orientation of a selected axis line of the plot, else both.
Qt::Orientations selectedAxisOrientation(QCustomPlot *plot)
{
    // The x axis is asked first and therefore wins if both axes are selected.
    if (plot->xAxis->selectedParts().testFlag(QCPAxis::spAxis))
        return plot->xAxis->orientation();
    if (plot->yAxis->selectedParts().testFlag(QCPAxis::spAxis))
        return plot->yAxis->orientation();
    return Qt::Horizontal | Qt::Vertical;
}

// Keeps the points of the last window seconds and shows that window, ending
// a quarter second after now.
void showTimeWindow(QCustomPlot *plot, QCPCurve *curve, double now, int window)
{
    // With now = 1000 and a window of 60, points older than 940 are dropped and the axis runs from
    // 940.25 to 1000.25. Dropped points are gone for good: a longer window chosen later fills up
    // only with new frames.
    curve->data()->removeBefore(now - window);
    plot->xAxis->setRange(now + 0.25, window, Qt::AlignRight);
    plot->replot();
}

// Metres of a spin box to whole millimetres, to the nearest: 1.001 m is
// 1001 mm, not the 1000 that truncating 1000.9999... would give.
uint16_kt millimetres(double metres)
{
    // The 16-bit result holds 0 to 65.535 m, so the spin boxes have to stay within that.
    return uint16_kt(std::lround(metres * 1000.0));
}

} // namespace

// Has to run once, before the first frame: slotPlotPointCloud() uses the four curves without a
// null check, and a second call would add further curves and double the mouse connections.
void MainWindow::initPlots()
{
    setupTimePlot(ui->widgetHistogramRange, curveRange, Qt::blue, QStringLiteral("Range"),
                  QStringLiteral("Range [m]"), 0, 10);
    setupTimePlot(ui->widgetHistogramVelocity, curveVelocity, Qt::red, QStringLiteral("Velocity"),
                  QStringLiteral("Velocity [m/s]"), -20, 20);

    QCustomPlot *profile = ui->widgetRangeProfile;
    curveRangeProfile = new QCPCurve(profile->xAxis, profile->yAxis);
    curveRangeProfile->setPen(QPen(Qt::blue));
    curveRangeProfile->setName(QStringLiteral("dB"));
    curveRangeProfile->setLineStyle(QCPCurve::lsLine);
    curveRangeProfile->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, 3));

    // Shares its axes with the profile, so a target's circle stands at its range and power over
    // the line of the bins.
    curveTargetPower = new QCPCurve(profile->xAxis, profile->yAxis);
    curveTargetPower->setPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    curveTargetPower->setLineStyle(QCPCurve::lsNone);
    curveTargetPower->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 10));

    profile->yAxis->setLabel(QStringLiteral("Power [dB]"));
    profile->xAxis->setLabel(QStringLiteral("Range [m]"));
    profile->axisRect()->setupFullAxesBox();
    profile->axisRect()->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    profile->axisRect()->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    profile->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom | QCP::iSelectAxes);
    profile->yAxis->setRange(0, 80);
    profile->xAxis->setRange(0, 10);

    // QCustomPlot emits these signals before it handles the event itself, so the direction set in
    // the slot already applies to the drag or wheel step that caused it. The slots take no
    // argument, which drops the event pointer.
    connect(profile, SIGNAL(mousePress(QMouseEvent*)), this, SLOT(mousePress_widgetRangeProfile()));
    connect(profile, SIGNAL(mouseWheel(QWheelEvent*)), this, SLOT(mouseWheel_widgetRangeProfile()));
}

// Draws one frame, whether it comes from a live reader or from the playback engine. The profile
// plot shows this frame alone, while the two time plots gather points over many frames. A frame
// without targets still redraws the profile and moves the time axes on.
void MainWindow::slotPlotPointCloud(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile)
{
    // This count bounds both target loops and must not exceed the length of buffer.target.
    const int n = usablePointCount(pointCloud);
    // Nothing here fills more than fields 2 to 4 of the first n entries, and the second loop reads
    // just those. A new use of another field has to set it first.
    WQZ_TargetList_t buffer;
    buffer.ui16_nrOfTargets = uint16_t(n);
    for (int i = 0; i < n; ++i) {
        float32_kt *field = buffer.target[i].field;
        field[2] = pointCloud.points[i].f32_range_m;
        field[3] = pointCloud.points[i].f32_velocity_mps;
        field[4] = float32_kt(pointCloud.points[i].ui8_power_dB);
    }

    // Read once, so that all points of the frame carry exactly the same time.
    const double now = FrameClock::now();

    // Without clearing, the bins and circles of earlier frames would stay under the new ones.
    curveRangeProfile->data()->clear();
    curveTargetPower->data()->clear();

    QList<targetList_kt> targets;
    targets.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float32_kt *field = buffer.target[i].field;
        const float32_kt range = field[2];
        const float32_kt velocity = field[3];
        const float32_kt power = field[4];
        // The order differs from the field numbers: power comes first, then range and velocity.
        targets.append(targetList_kt{power, range, velocity, 0, 0, 0});
        // The sort key is the time too: removeBefore() then drops whole frames.
        curveRange->addData(now, now, range);
        curveVelocity->addData(now, now, velocity);
        curveTargetPower->addData(range, power);
    }

    // Bin i is drawn at i times the bin width plus the offset: with a width of 0.5 and an offset
    // of 0.1, bin 4 lies at 2.1 m. Without an explicit sort key the points are numbered as they
    // are added, so the line joins the bins in order.
    for (int i = 0; i < ORQ7318_RANGE_BINS; ++i)
        curveRangeProfile->addData(i * double(rangeBinWidth) + double(rangeOffset),
                                   double(rangeProfile.ui8_rangeProfile_dB[i]));
    ui->widgetRangeProfile->replot();

    // The window length is read at each frame, so a change in the spin box shows with the next
    // one.
    showTimeWindow(ui->widgetHistogramRange, curveRange, now, ui->spinBoxTimeSlotRangeVsTime->value());
    showTimeWindow(ui->widgetHistogramVelocity, curveVelocity, now, ui->spinBoxTimeSlotVelocityVsTime->value());

    // The list is local, so the pointer is valid only until this slot returns.
    radarView->drawTargets(&targets);
    radarView->refreshPlot();
}

// Limits dragging to the axis the user has selected. With none selected, both directions move.
void MainWindow::mousePress_widgetRangeProfile()
{
    ui->widgetRangeProfile->axisRect()->setRangeDrag(selectedAxisOrientation(ui->widgetRangeProfile));
}

// Does for the wheel zoom what the press handler does for dragging.
void MainWindow::mouseWheel_widgetRangeProfile()
{
    ui->widgetRangeProfile->axisRect()->setRangeZoom(selectedAxisOrientation(ui->widgetRangeProfile));
}

void MainWindow::slotRangeStatusbar(float32_kt tmpRange)
{
    labelLeft->setText(QStringLiteral("Mouse Pointer Range: ") + QString::number(tmpRange, 'f', 3)
                       + QStringLiteral("m"));
}

// Collects the filter and baud rate from the widgets and emits them to the connected reader. The
// outcome comes back later through slotReportSendSettings().
void MainWindow::on_pushButtonSendParameter_clicked()
{
    ORQ7318_PointCloudFilterParm_kt filter;
    filter.ui8_singleTargetFilterEnable = ui->checkBoxSingleTargetFilter->isChecked() ? 1 : 0;
    filter.ui8_minMaxFilterEnable = ui->checkBoxMinMaxFilter->isChecked() ? 1 : 0;
    filter.si16_velocityMin_mmps = sint16_kt(ui->doubleSpinBoxVelocityMin->value());
    filter.si16_velocityMax_mmps = sint16_kt(ui->doubleSpinBoxVelocityMax->value());
    // The spin boxes hold metres, the filter wants whole millimetres: 2.5 becomes 2500.
    filter.ui16_rangeMin_mm = millimetres(ui->doubleSpinBoxRangeFilterMin->value());
    filter.ui16_rangeMax_mm = millimetres(ui->doubleSpinBoxRangeFilterMax->value());
    filter.ui16_singleTargetFilterType = uint16_kt(ui->comboBoxSingleTargetFilter->currentIndex());

    const QString baudText = ui->comboBoxBaudrate->currentText();
    // Stays in force for any text other than the two compared below.
    ORQ7318_Baudrate_kt baudRate = 1250000;
    if (baudText == QLatin1String("115200"))
        baudRate = 115200;
    else if (baudText == QLatin1String("1250000"))
        baudRate = 1250000;

    // Disabled before the signal goes out, so the report that enables it again cannot come first.
    ui->pushButtonSendParameter->setEnabled(false);
    // The bridge reader writes the scheme too: sending the reported one
    // keeps the sensor's scheme and the displayed bin width together.
    emit signalSendSettingsToSensor(reportedModulationScheme, filter, baudRate);
}

// Enables the button after a failure as well as after success, so the user can try again.
void MainWindow::slotReportSendSettings(ORQ7318_Result_kt errorcode)
{
    if (errorcode != ORQ7318_OK)
        DialogSeam::information(QStringLiteral("ORQ Quorvista"),
                                QStringLiteral("Can not set Parameter! Errorcode: ") + QString::number(errorcode));
    ui->pushButtonSendParameter->setEnabled(true);
}
