// Sensor discovery and the serial connection: Search && Connect across the
// COM ports and both baud rates, the reader's connection report, Disconnect.
#include "mainwindow.h"

void MainWindow::on_pushButtonSearchAndConnect_clicked()
{
    // Search && Connect and Disconnect come with the discovery.
}

void MainWindow::slotReportConnection(ORQ7318_Identification_kt identification, ORQ7318_Result_kt errorcode,
                                      QString Portname, ORQ7318_ModulationScheme_kt ModulationScheme,
                                      float32_kt RangeOffset, ORQ7318_PointCloudFilterParm_kt FilterParams,
                                      interface_t interf, ORQ7318_Baudrate_kt Baudrate)
{
    // The device data or the connection error come here with the discovery.
}
