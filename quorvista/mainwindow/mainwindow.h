// The main window of ORQ_Quorvista: docks with the plots, the device data
// and the filter settings around the radar view, a status bar of four
// labels, and the sensor readers, the recorder and the playback objects
// while they exist. The slots live by concern in mainwindow_*.cpp.
#ifndef QUORVISTA_MAINWINDOW_H
#define QUORVISTA_MAINWINDOW_H

#include "orq7318.h"
#include "readertypes.h"
#include "recheader.h"

#include <QFile>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <QXmlStreamWriter>
#include <cstdint>

class AboutDialog;
class FirmwareUpdate;
class QCPCurve;
class QCloseEvent;
class QShowEvent;
class QLabel;
class myCamera;
class playbackControl;
class playbackThread;
class qRecordData;
class qVideoDecoder;
class serialread;
class swplot;
class targetlistwindow;
class tcpread;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT
    friend struct MainWindowTestAccess; // tests reach the private parts through it
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Read by the outer window, which restores the sensor position and zoom
    // and skips saving the view while a default view was asked for.
    swplot *radarView = nullptr;
    bool restoreDefaultView = false;

signals:
    // Display settings for the radar view: connected, emitted by nothing.
    void signalHoldPlot(bool);
    void signalChangePlotMode(uint8_t Plotnumber, QString Mode, uint8_t Chirp);
    void signalHideStaticDetections(bool enable);
    void signalHideMovingDetections(bool enable);
    void signalHideTargets(bool enable);
    void signalChangePointSize(double size);
    void signalDistanceYMin(double distanceYmin);
    void signalDistanceYMax(double distanceYmax);
    void signalDistanceXMin(double distanceXmin);
    void signalDistanceXMax(double distanceXmax);
    void signalDefineStaticMin(double staticMin);
    void signalDefineStaticMax(double staticMax);
    void signalChangeCircle(int Line1, int Line2);
    void signalShowTargets(bool enable);
    void signalBeamLength(double length);
    // To the readers.
    void signalInitSerial(QString ComportName, ORQ7318_Baudrate_kt Baudrate);
    void signalInitTcp(QString ipaddress);
    void signalCloseSerial();
    void signalCloseTcp();
    void signalInitSocket(uint32_t UDP_Portnumber);
    void signalCloseSocket();
    void signalInitNewDevice(QString ipAddress, int nrOfSensors);
    // Radar view again, then the playback engine and the readers.
    void signalHideSensorBeam(bool enable);
    void signalHideStaticTargets(bool enable);
    void signalHoldTracks(bool enable);
    void signalSetReadyForNextFrameFlag(bool state);
    void signalShowGrid(bool enable);
    void signalSendSettingsToSensor(ORQ7318_ModulationScheme_kt ModulationScheme,
                                    ORQ7318_PointCloudFilterParm_kt FilterParams,
                                    ORQ7318_Baudrate_kt Baudrate);

    // The order of the slots is the order of the meta-object. The tag names
    // the file mainwindow_<tag>.cpp that holds the body; untagged ones are in
    // mainwindow.cpp.
private slots:
    void on_actionAbout_triggered();                                             // about
    void on_actionExit_triggered();
    void slotWriteStatusbar(QString Status);
    void slotClearStatusLabel();
    void slotWriteElapsedTime(uint32_t ElapsedTime);
    void on_actionRecord_triggered(bool checked);                                // recording
    void on_actionPlayback_triggered(bool checked);                              // playback
    void slotPlaybackClose();                                                    // playback
    void slotSetFileSize();                                                      // recording
    void on_actionSave_Configuration_to_File_triggered();                        // helpers
    void on_actionLoad_Configuration_from_File_triggered();                      // helpers
    void on_pushButtonSearchAndConnect_clicked();                                // discovery
    void on_dockWidgetRangeProfile_dockLocationChanged(Qt::DockWidgetArea area); // view
    void on_actionConnection_triggered();                                        // view
    void on_actionParameter_triggered();                                         // view
    void on_actionRange_Profile_triggered();                                     // view
    void on_actionRange_vs_Time_triggered();                                     // view
    void on_actionVelocity_vs_Time_triggered();                                  // view
    void on_actionToolbar_triggered();                                           // view
    void on_actionRestore_default_view_settings_triggered();                     // settings
    void mousePress_widgetRangeProfile();                                        // plots
    void mouseWheel_widgetRangeProfile();                                        // plots
    void on_dockWidgetParameter_visibilityChanged(bool visible);                 // view
    void on_dockWidgetConnection_visibilityChanged(bool visible);                // view
    void on_dockWidgetRangeProfile_visibilityChanged(bool visible);              // view
    void on_dockWidgetRangeTime_visibilityChanged(bool visible);                 // view
    void on_dockWidgetVelocityTime_visibilityChanged(bool visible);              // view
    void slotToolBarvisibilityChanged(bool visible);                             // view
    void on_pushButtonSendParameter_clicked();                                   // plots
    void on_pushButtonWifiConnect_clicked();                                     // bridge
    void on_actionTargetList_Window_triggered();                                 // view

public slots:
    void slotPlotPointCloud(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile); // plots
    void slotReportConnection(ORQ7318_Identification_kt identification, ORQ7318_Result_kt errorcode,
                              QString Portname, ORQ7318_ModulationScheme_kt ModulationScheme,
                              float32_kt RangeOffset, ORQ7318_PointCloudFilterParm_kt FilterParams,
                              interface_t interf, ORQ7318_Baudrate_kt Baudrate);          // discovery
    void slotFirmwareUpdate();                                                   // about
    void slotSetRecordingHeaderInGUI(recHeader_t recordingHeader);               // playback
    void slotRangeStatusbar(float32_kt tmpRange);                                // plots
    void slotReportSendSettings(ORQ7318_Result_kt errorcode);                    // plots

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override; // mainwindow_settings.cpp

private:
    // Construction (mainwindow.cpp).
    void initStatusBar();
    void setVersionTitle();
    void initStyle();
    // Plot set-up (mainwindow_plots.cpp).
    void initPlots();
    // Teardown of objects whose classes come with their own concern files;
    // the destructor calls them in its order.
    void deleteAboutDialog();   // mainwindow_about.cpp
    void deleteCameraWidget();  // mainwindow_playback.cpp
    void deletePlayback();      // mainwindow_playback.cpp: the engine, then its control bar

    Ui::MainWindow *ui = nullptr;
    AboutDialog *aboutDialog = nullptr;
    serialread *serialReader = nullptr;
    tcpread *tcpReader = nullptr;
    QLabel *labelConnection = nullptr;
    QLabel *labelLeft = nullptr;
    QLabel *labelMiddle = nullptr;
    QLabel *labelRight = nullptr;
    myCamera *cameraWidget = nullptr; // nothing in the program creates a camera pane
    uint32_t productCode = 7318;
    QTimer statusTimer;
    FirmwareUpdate *firmwareUpdate = nullptr;
    qRecordData *recorder = nullptr;
    qVideoDecoder *videoDecoder = nullptr;
    playbackControl *playbackCtrl = nullptr;
    playbackThread *playbackEngine = nullptr;
    QXmlStreamWriter xmlWriter;
    QFile recordingFile;
    QTimer fileSizeTimer;
    float rangeBinWidth = 0.04998752f;
    float rangeOffset = 0;
    QCPCurve *curveRange = nullptr;
    QCPCurve *curveVelocity = nullptr;
    QCPCurve *curveRangeProfile = nullptr;
    QCPCurve *curveTargetPower = nullptr;
    targetlistwindow *targetListWindow = nullptr;
    bool viewRestored = false; // the first Show restored the stored layout

    // Serial discovery and connection (mainwindow_discovery.cpp).
    void searchAndConnect();
    void connectSerialReader();
    void disconnectSerial();
    // The modulation scheme of the last connection report: the settings
    // write and the recording header send it back.
    ORQ7318_ModulationScheme_kt reportedModulationScheme = 0;

    // Bridge connection, recording, dormant helpers (mainwindow_bridge.cpp,
    // mainwindow_recording.cpp, mainwindow_helpers.cpp).
    void connectBridge();
    void disconnectBridge();
    // Shared by both connections (mainwindow_readers.cpp): the nine
    // connections of a new reader, the refusal while recording, the labels.
    void connectReader(QObject *reader, const char *initSignal, const char *initSlot, const char *closeSignal,
                       const char *closeSlot);
    bool refuseWhileRecording();
    void showDisconnected();
    void startRecording();
    void stopRecording();
    void detachRecorder(); // the first half of the stop: the reader lets go
    void writeXmlElement(const QString &element, const QString &attribute, double value);
    void writeXmlElement(const QString &element, const QString &attribute, float value);
    void writeXmlElement(const QString &element, const QString &attribute, int value);
    void writeXmlElement(const QString &element, const QString &attribute, unsigned int value);
    void writeXmlElement(const QString &element, const QString &attribute, QString value);
    void setEditTool(int tool);
    void setRangeBinWidth(int column, int sensorProductCode);
};

#endif
