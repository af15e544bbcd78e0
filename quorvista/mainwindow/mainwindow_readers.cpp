// What the serial and the bridge connection share: the nine connections of
// a new reader, the refusal to disconnect while recording, and the
// disconnected device labels.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "dialogseam.h"
#include "targetlistwindow.h"

#include <QLabel>

// Takes the opening and closing signals and slots as SIGNAL() and SLOT() strings, because these
// differ between the serial and the bridge reader; the other seven connections have the same
// signatures for both. Call it once for each new reader: a second call would deliver each signal
// twice.
void MainWindow::connectReader(QObject *reader, const char *initSignal, const char *initSlot,
                               const char *closeSignal, const char *closeSlot)
{
    // All queued, since the reader lives in its own thread; they end when it is deleted.
    connect(reader,
            SIGNAL(signalReportConnection(ORQ7318_Identification_kt,ORQ7318_Result_kt,QString,
                                          ORQ7318_ModulationScheme_kt,float32_kt,
                                          ORQ7318_PointCloudFilterParm_kt,interface_t,ORQ7318_Baudrate_kt)),
            this,
            SLOT(slotReportConnection(ORQ7318_Identification_kt,ORQ7318_Result_kt,QString,
                                      ORQ7318_ModulationScheme_kt,float32_kt,ORQ7318_PointCloudFilterParm_kt,
                                      interface_t,ORQ7318_Baudrate_kt)));
    // A queued signal copies its arguments, so the types used in these signatures have to be
    // registered with qRegisterMetaType; otherwise Qt logs a warning and the slot is not called.
    connect(reader, SIGNAL(signalWriteStatusbar(QString)), this, SLOT(slotWriteStatusbar(QString)));
    connect(reader, SIGNAL(signalWriteElapsedTimePointCloud(uint32_t)), this, SLOT(slotWriteElapsedTime(uint32_t)));
    // Same two receivers as for the playback engine, so live and recorded frames are drawn by the
    // same code.
    connect(reader, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)), this,
            SLOT(slotPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)));
    connect(reader, SIGNAL(signalPlotPointCloud(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)), targetListWindow,
            SLOT(slotUpdateTargetList(ORQ7318_PointCloud_kt,ORQ7318_RangeProfile_kt)));
    connect(reader, SIGNAL(signalReportSendSettings(ORQ7318_Result_kt)), this,
            SLOT(slotReportSendSettings(ORQ7318_Result_kt)));
    // From here on the direction is reversed: the window emits and the slot runs in the reader's
    // thread, so these calls return before the reader has acted.
    connect(this, initSignal, reader, initSlot);
    connect(this, closeSignal, reader, closeSlot);
    connect(this,
            SIGNAL(signalSendSettingsToSensor(ORQ7318_ModulationScheme_kt,ORQ7318_PointCloudFilterParm_kt,
                                              ORQ7318_Baudrate_kt)),
            reader,
            SLOT(slotSendSettingsToSensor(ORQ7318_ModulationScheme_kt,ORQ7318_PointCloudFilterParm_kt,
                                          ORQ7318_Baudrate_kt)));
}

// Returns true when the disconnect must not go ahead, after telling the user why. The recorder
// pointer is the recording state: startRecording() sets it and stopRecording() clears it.
bool MainWindow::refuseWhileRecording()
{
    if (!recorder)
        return false;
    DialogSeam::information(QStringLiteral("ORQ Quorvista"), QStringLiteral("Please stop your active recording first!"));
    return true;
}

// Resets what a connection or a played recording's header has written into the labels.
void MainWindow::showDisconnected()
{
    labelConnection->setText(QStringLiteral("Disconnected"));
    ui->labelSensorFWVersionInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorSerialNumberInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorBootloaderVersionInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorVersionInformation->setText(QStringLiteral("0000"));
    // startRecording() builds its header from these labels, so recording is blocked while they
    // hold only placeholders.
    ui->actionRecord->setEnabled(false);
}
