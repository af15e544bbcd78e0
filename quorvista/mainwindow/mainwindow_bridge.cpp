// The network-bridge connection: the Wifi button connects a bridge reader
// to the window and asks it to connect, or ends the connection. The
// reader's report arrives in the shared report slot.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "bridgesettings.h"
#include "dialogseam.h"
#include "targetlistwindow.h"
#include "tcpread.h"

#include <QApplication>
#include <QLabel>

namespace {
const char kWifiConnectText[] = "Wifi (Raspberry Pi) Connect";
} // namespace

void MainWindow::on_pushButtonWifiConnect_clicked()
{
    if (ui->pushButtonWifiConnect->text() == QLatin1String(kWifiConnectText))
        connectBridge();
    else
        disconnectBridge();
}

void MainWindow::connectBridge()
{
    slotPlaybackClose();
    ui->pushButtonSearchAndConnect->setEnabled(false);
    ui->pushButtonWifiConnect->setEnabled(false);
    // The report slot restores it on every path.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    delete tcpReader;
    tcpReader = new tcpread;

    connect(tcpReader,
            SIGNAL(signalReportConnection(ORQ7318_Identification_kt,ORQ7318_Result_kt,QString,
                                          ORQ7318_ModulationScheme_kt,float32_kt,
                                          ORQ7318_PointCloudFilterParm_kt,interface_t,ORQ7318_Baudrate_kt)),
            this,
            SLOT(slotReportConnection(ORQ7318_Identification_kt,ORQ7318_Result_kt,QString,
                                      ORQ7318_ModulationScheme_kt,float32_kt,ORQ7318_PointCloudFilterParm_kt,
                                      interface_t,ORQ7318_Baudrate_kt)));
    connect(tcpReader, SIGNAL(signalWriteStatusbar(QString)), this, SLOT(slotWriteStatusbar(QString)));
    connect(tcpReader, SIGNAL(signalWriteElapsedTimePointCloud(uint32_t)), this,
            SLOT(slotWriteElapsedTime(uint32_t)));
    connect(tcpReader, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)), this,
            SLOT(slotPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)));
    connect(tcpReader, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)),
            targetListWindow, SLOT(slotUpdateTargetList(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)));
    connect(tcpReader, SIGNAL(signalReportSendSettings(ORQ7318_Result_kt)), this,
            SLOT(slotReportSendSettings(ORQ7318_Result_kt)));
    connect(this, SIGNAL(signalInitTcp(QString)), tcpReader, SLOT(slotInitTCPSocket(QString)));
    connect(this, SIGNAL(signalCloseTcp()), tcpReader, SLOT(slotCloseTCPSocket()));
    connect(this,
            SIGNAL(signalSendSettingsToSensor(ORQ7318_ModulationScheme_kt,ORQ7318_PointCloudFilterParm_kt,
                                              ORQ7318_Baudrate_kt)),
            tcpReader,
            SLOT(slotSendSettingsToSensor(ORQ7318_ModulationScheme_kt,ORQ7318_PointCloudFilterParm_kt,
                                          ORQ7318_Baudrate_kt)));

    // Read at every connect, so a changed setting takes effect without a restart.
    tcpReader->setBridgePort(bridgesettings::port());
    emit signalInitTcp(bridgesettings::address());
}

void MainWindow::disconnectBridge()
{
    if (recorder) {
        DialogSeam::information(QStringLiteral("ORQ Quorvista"),
                                QStringLiteral("Please stop your active recording first!"));
        return;
    }
    ui->tabWidgetParameter->setEnabled(false);
    ui->pushButtonSendParameter->setEnabled(false);
    // Its destructor ends the thread and closes the connection.
    delete tcpReader;
    tcpReader = nullptr;
    labelConnection->setText(QStringLiteral("Disconnected"));
    ui->labelSensorFWVersionInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorSerialNumberInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorBootloaderVersionInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorVersionInformation->setText(QStringLiteral("0000"));
    ui->actionRecord->setEnabled(false);
    ui->pushButtonWifiConnect->setText(QLatin1String(kWifiConnectText));
    ui->pushButtonWifiConnect->setEnabled(true);
    ui->pushButtonSearchAndConnect->setEnabled(true);
}
