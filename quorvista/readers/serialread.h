// The worker that serves one sensor on one serial port: it lives in a
// thread of its own, opens the port through the sensor library, polls a
// point cloud and a range profile every 50 ms and hands each complete pair
// to the display, and while a recording runs to the recorder and the two
// CSV exports. While a reader exists only its thread calls the library.
#ifndef QUORVISTA_SERIALREAD_H
#define QUORVISTA_SERIALREAD_H

#include "orq7318.h"
#include "readerrecording.h"
#include "readertypes.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <cstdint>

class qRecordData;

class serialread : public QObject
{
    Q_OBJECT
public:
    // In the owner's thread; the first cycle is due one cycle time later.
    serialread();
    // Waits for a cycle in progress, closes the port this reader opened (in
    // the worker's thread) and ends the thread.
    ~serialread() override;

    // From the owner's thread: a recorder starts recording, null stops it
    // and offers the CSV exports in save dialogs.
    void setRecorder(qRecordData *recorder);

signals:
    void signalTimerStart();
    void signalTimerStop();
    void signalWriteStatusbar(QString Status);
    void signalWriteElapsedTimePointCloud(uint32_t ElapsedTime);
    void signalWritePitchAndRollAngle(float32_t pitchAngle, float32_t rollAngle);
    void signalPlotPointCloud(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile);
    void signalGetThldParam(ORQ7318_ThldDetParam_kt param);
    void signalGetHighFreqEstParam(ORQ7318_HighFreqEstParam_kt param);
    void signalReportConnection(ORQ7318_Identification_kt identification, ORQ7318_Result_kt errorcode,
                                QString Portname, ORQ7318_ModulationScheme_kt ModulationScheme,
                                float32_kt RangeOffset, ORQ7318_PointCloudFilterParm_kt FilterParams,
                                interface_t interf, ORQ7318_Baudrate_kt Baudrate);
    void signalReportSendSettings(ORQ7318_Result_kt errorcode);

public slots:
    void slotTargetAndObjectListTimeOut();
    void slotInitSerial(QString ComPortName, ORQ7318_Baudrate_kt Baudrate);
    void slotCloseSerial();
    void slotSetThldParameter(ORQ7318_ThldDetParam_kt param);
    void slotGetThldParameter();
    void slotSetHighFreqEstParameter(ORQ7318_HighFreqEstParam_kt param);
    void slotGetHighFreqEstParameter();
    void slotSendSettingsToSensor(ORQ7318_ModulationScheme_kt ModulationScheme,
                                  ORQ7318_PointCloudFilterParm_kt FilterParams, ORQ7318_Baudrate_kt Baudrate);

private:
    void armCycle(int delayMs);
    void shutDownInWorker();
    void closePort();
    // The library's port belongs to whoever claimed it; a reader that did
    // not get it (a bad name, another owner) must not touch it at all.
    bool holdsPort() const;

    QThread thread;                   // not a child: it must outlive the reader's own events
    QMutex mutex;                     // the recording and the buffers
    const int cycleTime = 50;
    ReaderRecording recording;
    std::atomic<bool> running{false};
    ORQ7318_PointCloud_kt pointCloud;
    ORQ7318_RangeProfile_kt rangeProfile;
    ORQ7318_Baudrate_kt linkBaudRate = 1250000;
    bool portOpened = false;          // by this reader, in the worker thread
};

#endif
