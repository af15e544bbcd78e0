// The application group: stored settings, the point-cloud filter, the
// point-cloud table and the range profile.
#include "benchlog.h"
#include "mainwindow.h"
#include "rangeprofileplot.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>


void MainWindow::on_pushButton_write_applicationSettings_clicked()
{
    logCommand("ORQ7318_write_applicationSettings", ORQ7318_write_applicationSettings());
}

void MainWindow::on_pushButton_write_applicationFactoryDefaultSettings_clicked()
{
    logCommand("ORQ7318_write_applicationFactoryDefaultSettings", ORQ7318_write_applicationFactoryDefaultSettings());
}

void MainWindow::on_pushButton_getPointCloudFilter_clicked()
{
    ORQ7318_PointCloudFilterParm_kt filter{};
    if (ORQ7318_get_PointCloudFilterParameter(&filter) != ORQ7318_OK) {
        qDebug() << "ORQ7318_get_PointCloudFilterParameter - error";
        // On failure the form keeps its former values instead of showing the zeros of the empty
        // struct.
        return;
    }
    qDebug() << "ORQ7318_get_PointCloudFilterParameter passed";
    ui->checkBox_enableMinMaxPointCloudFilter->setChecked(filter.ui8_minMaxFilterEnable != 0);
    // A spin box limits setValue to its own range, so a sensor value outside the form's limits
    // appears as the nearest limit.
    ui->spinBox_pointCloudRangeMinFilter->setValue(filter.ui16_rangeMin_mm);
    ui->spinBox_pointCloudRangeMaxFilter->setValue(filter.ui16_rangeMax_mm);
    ui->spinBox_pointCloudVeloMinFilter->setValue(filter.si16_velocityMin_mmps);
    ui->spinBox_pointCloudVeloMaxFilter->setValue(filter.si16_velocityMax_mmps);
    ui->checkBox_enableSingleTargetPointCloudFilter->setChecked(filter.ui8_singleTargetFilterEnable != 0);
    ui->spinBox_pointCloudSingleTargetFilterType->setValue(filter.ui16_singleTargetFilterType);
}

void MainWindow::on_pushButton_setPointCloudFilter_clicked()
{
    ORQ7318_PointCloudFilterParm_kt filter{};
    // The narrowing casts rely on the limits set in the form: 70000 in an unsigned 16-bit field
    // would wrap to 4464.
    filter.ui16_rangeMin_mm = uint16_kt(ui->spinBox_pointCloudRangeMinFilter->value());
    filter.ui16_rangeMax_mm = uint16_kt(ui->spinBox_pointCloudRangeMaxFilter->value());
    filter.si16_velocityMin_mmps = sint16_kt(ui->spinBox_pointCloudVeloMinFilter->value());
    filter.si16_velocityMax_mmps = sint16_kt(ui->spinBox_pointCloudVeloMaxFilter->value());
    filter.ui16_singleTargetFilterType = uint16_kt(ui->spinBox_pointCloudSingleTargetFilterType->value());
    // Sent as 1 or 0, while the read above takes any nonzero value as enabled.
    filter.ui8_minMaxFilterEnable = ui->checkBox_enableMinMaxPointCloudFilter->isChecked() ? 1 : 0;
    filter.ui8_singleTargetFilterEnable = ui->checkBox_enableSingleTargetPointCloudFilter->isChecked() ? 1 : 0;
    // The whole struct is sent in one command, so every filter field has to be filled from the
    // form first, including those the user did not touch.
    if (ORQ7318_set_PointCloudFilterParameter(filter) == ORQ7318_OK)
        qDebug() << "ORQ7318_set_PointCloudFilterParameter passed";
    else
        qDebug() << "ORQ7318_set_PointCloudFilterParameter - error";
}

void MainWindow::on_pushButton_get_pointCloud_clicked()
{
    // Built on the first click and kept, so the size and position the user gives the window last
    // until the program ends. Having no parent, it is a window of its own.
    if (!pointCloudTable) {
        pointCloudTable = new QTableWidget;
        pointCloudTable->setWindowTitle(QStringLiteral("Point Cloud"));
        pointCloudTable->setColumnCount(6);
        pointCloudTable->setHorizontalHeaderLabels({"Range [m]", "Velocity [m/s]", "Power [dB]", "SNR [dB]",
                                                    "RCS [dBm2]", "Confidence [%]"});
        // The available area leaves out taskbars and the like. An area of 2000 by 1000 pixels
        // gives a window of 700 by 950.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        pointCloudTable->resize(int(0.35 * available.width()), int(0.95 * available.height()));
    }
    QElapsedTimer clock;
    clock.start();
    // With another product code nothing is read, and the table is neither shown nor changed.
    if (productCode != 7318) {
        qDebug() << "no valid product code";
        return;
    }
    // Starts zeroed because it is displayed even after a failed read. If the library filled in
    // nothing, the point count is 0 and the table becomes empty, so points of an earlier read do
    // not pass for new ones.
    ORQ7318_PointCloud_kt cloud{};
    const ORQ7318_Result_kt r = ORQ7318_get_PointCloud(&cloud);
    // Taken before the debug output, so that printing does not add to the reported time.
    const qint64 t = clock.elapsed();
    if (r != ORQ7318_OK)
        qDebug() << " ORQ7318_get_PointCloud - error " << r << " " << t << "ms";
    else
        qDebug() << " ORQ7318_get_PointCloud " << t << "ms";
    showPointCloud(cloud);
}

void MainWindow::showPointCloud(const ORQ7318_PointCloud_kt &cloud)
{
    pointCloudTable->clearContents();
    pointCloudTable->show();
    // The count comes from the sensor and is capped at the size of the points array, so the loop
    // cannot read past its end.
    const int rows = qMin<int>(cloud.ui16_nrOfPoints, ORQ7318_MAX_POINTS);
    // Rows must exist before setItem places anything in them. Going from 20 points to 5 also
    // removes the 15 surplus rows here.
    pointCloudTable->setRowCount(rows);
    for (int i = 0; i < rows; ++i) {
        const ORQ7318_Point_kt &point = cloud.points[i];
        // Six significant digits, the same form the CSV recording uses, so the two can be compared
        // directly.
        const QStringList cells = {QString::number(double(point.f32_range_m), 'g', 6),
                                   QString::number(double(point.f32_velocity_mps), 'g', 6),
                                   QString::number(point.ui8_power_dB), QString::number(point.ui8_snr_dB),
                                   QString::number(point.si8_rcs_dBm2), QString::number(point.ui8_confidence)};
        // Rows are numbered from 1, whereas the recording counts its slots from 0: row 1 here is
        // slot 0 there.
        pointCloudTable->setVerticalHeaderItem(i, new QTableWidgetItem(QString::number(i + 1)));
        // The table takes ownership of each item and deletes the one it replaces, so repeated
        // reads do not pile up items.
        for (int column = 0; column < cells.size(); ++column)
            pointCloudTable->setItem(i, column, new QTableWidgetItem(cells.at(column)));
    }
}

void MainWindow::on_pushButton_read_rangeProfile_clicked()
{
    if (!rangeProfileWindow)
        rangeProfileWindow = new rangeProfilePlot;
    // Shown before the read, so after a failure the window is still there with whatever it
    // displayed before.
    rangeProfileWindow->show();
    ORQ7318_RangeProfile_kt profile{};
    if (ORQ7318_get_RangeProfile(&profile) != ORQ7318_OK) {
        qDebug() << "ORQ7318_get_RangeProfile - error";
        return;
    }
    qDebug() << "ORQ7318_get_RangeProfile passed";
    rangeProfileWindow->setRangeProfile(profile.ui8_rangeProfile_dB, ORQ7318_RANGE_BINS);
    rangeProfileWindow->setDistanceRange(profile.f32_minDist_m, profile.f32_maxDist_m);
    // Reached only after a successful read, so a failed one adds no line of zeros to the file.
    appendRangeProfile(profile);
}
