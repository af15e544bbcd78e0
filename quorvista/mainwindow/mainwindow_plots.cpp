// Live plots and the frame display, the range profile's mouse handlers, the
// pointer's range in the status bar, and the settings written to the sensor.
#include "mainwindow.h"

void MainWindow::initPlots()
{
    // The three plots and their four curves are set up here with the live plots.
}

void MainWindow::slotPlotPointCloud(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile)
{
    // One frame on the plots and the radar view comes with the live plots.
}

void MainWindow::mousePress_widgetRangeProfile()
{
    // The range profile's drag limits come with the live plots.
}

void MainWindow::mouseWheel_widgetRangeProfile()
{
    // The range profile's zoom limits come with the live plots.
}

void MainWindow::slotRangeStatusbar(float32_kt tmpRange)
{
    // The pointer's range in the status bar comes with the live plots.
}

void MainWindow::on_pushButtonSendParameter_clicked()
{
    // Write to Sensor comes with the settings to the sensor.
}

void MainWindow::slotReportSendSettings(ORQ7318_Result_kt errorcode)
{
    // The answer to Write to Sensor comes with the settings to the sensor.
}
