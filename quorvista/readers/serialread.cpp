/*
 * Polls the sensor over the serial port from a thread the reader owns. Each cycle reads a point
 * cloud and then a range profile, emits and records the pair, and arms a single-shot timer for the
 * next cycle. Queued slots for connecting, settings and parameters run in the same thread between
 * cycles, so they do not interleave with a read. The ORQ7318 calls take no port handle, so
 * holdsPort() is checked before polling and parameter access. Destruction clears `running` and
 * lets the worker close the port itself.
 */
#include "serialread.h"

#include "pollcycle.h"
#include "portnames.h"
#include "qrecorddata.h"
#include "sensorversions.h"
#include "serialport.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTimer>
#include <cstring>

namespace {

// Time of the previous good point cloud, shared by every serial reader.
ElapsedClock &pointCloudClock()
{
    static ElapsedClock clock;
    return clock;
}

void debugResult(const char *text, ORQ7318_Result_kt result)
{
    qDebug().nospace().noquote() << text << result;
}

// Param is deduced from both the library function and the value, so the two must match. Without
// the port nothing is written; a failure is only logged, not signalled to the caller.
template <typename Param>
void writeParameter(bool holdsPort, ORQ7318_Result_kt (*write)(Param), const Param &param, const char *errorText)
{
    const ORQ7318_Result_kt result = holdsPort ? write(param) : ORQ7318_ERR_NO_PORT;
    if (result != ORQ7318_OK)
        debugResult(errorText, result);
}

// The structure is zeroed first, so it holds no stray bytes if the read fails. Callers emit the
// value only when this returns true.
template <typename Param>
bool readParameter(bool holdsPort, ORQ7318_Result_kt (*read)(Param *), Param *param, const char *errorText)
{
    std::memset(param, 0, sizeof *param);
    const ORQ7318_Result_kt result = holdsPort ? read(param) : ORQ7318_ERR_NO_PORT;
    if (result != ORQ7318_OK)
        debugResult(errorText, result);
    return result == ORQ7318_OK;
}

} // namespace

serialread::serialread()
{
    std::memset(&pointCloud, 0, sizeof pointCloud);
    std::memset(&rangeProfile, 0, sizeof rangeProfile);
    moveToThread(&thread);
    // Set before the first cycle can run, so that it arms the next one.
    running = true;
    // Started after moveToThread(), so that the queued call below is served by the new thread's
    // event loop.
    thread.start(QThread::InheritPriority);
    // Armed inside the worker, so the timer belongs to the reader's thread.
    QMetaObject::invokeMethod(this, [this] { armCycle(cycleTime); }, Qt::QueuedConnection);
}

serialread::~serialread()
{
    emit signalTimerStop();
    running = false;
    if (thread.isRunning()) {
        // Served after a cycle in progress; later time-outs see `running` cleared.
        QMetaObject::invokeMethod(this, [this] { shutDownInWorker(); }, Qt::QueuedConnection);
        // A cycle or settings call in progress may take up to a minute to finish before the thread
        // is cut off.
        if (!thread.wait(60000)) {
            thread.terminate();
            thread.wait();
            // The cut-off thread can no longer close the port or give up the claim.
            closePort();
            serialPortRelease(this);
        }
    }
}

void serialread::shutDownInWorker()
{
    // Closed before the claim is released; the other way round, another worker could open the port
    // and have it shut by this call.
    closePort();
    serialPortRelease(this);
    thread.quit();
}

bool serialread::holdsPort() const
{
    return serialPortOwner() == this;
}

void serialread::closePort()
{
    // Set only by a successful ORQ7318_Init() of this reader, so a reader that never opened the
    // port does not close the one another worker is using.
    if (portOpened) {
        ORQ7318_deInit();
        portOpened = false;
    }
}

// One shot per call, and a cycle arms the next only at its end, so a slow read delays the
// following cycle instead of piling up time-outs.
void serialread::armCycle(int delayMs)
{
    // The reader as context: a pending time-out dies with it.
    QTimer::singleShot(delayMs, this, &serialread::slotTargetAndObjectListTimeOut);
}

// The link is built before the lock is taken. The call waits for a cycle in progress, which holds
// the same mutex.
void serialread::setRecorder(qRecordData *recorder)
{
    handOverRecorder(recording, mutex, linkRecorder(recorder), "serialread");
}

void serialread::slotInitSerial(QString ComPortName, ORQ7318_Baudrate_kt Baudrate)
{
    // Remembered so that slotSendSettingsToSensor() can tell whether the rate really changes.
    linkBaudRate = Baudrate;
    ORQ7318_Identification_kt identification;
    ORQ7318_PointCloudFilterParm_kt filter;
    std::memset(&identification, 0, sizeof identification);
    std::memset(&filter, 0, sizeof filter);
    float32_kt rangeOffset = 0.0f;
    const QString portName = QString(ComPortName).remove(QStringLiteral("COM"));

    // Captures by reference, so each report carries what has been read up to that moment and zeros
    // for the rest. If the filter read fails, the report has the real range offset but an empty
    // identification. The port name is reported without its prefix, "7" for "COM7".
    const auto report = [&](ORQ7318_Result_kt result) {
        emit signalReportConnection(identification, result, portName, 0, rangeOffset, filter,
                                    INTERFACE_SERIAL, Baudrate);
    };

    // Only "COM1" to "COM255" name a port; anything else opens nothing.
    quint8 port = 0;
    if (!orqParseComPort(ComPortName, &port)) {
        qDebug().noquote() << "Error: no serial port named" << ComPortName;
        report(ORQ7318_ERR_PORT_OPEN);
        return;
    }
    if (!serialPortClaim(this)) {
        qDebug() << "Error: the serial port is in use by another worker";
        report(ORQ7318_ERR_PORT_OPEN);
        return;
    }
    ORQ7318_Result_kt result = ORQ7318_Init(port, Baudrate);
    if (result != ORQ7318_OK) {
        qDebug() << "Error: ORQ7318_Init()";
        report(result);
        return;
    }
    // Set before the reads below, so that the port is still closed at shutdown when one of them
    // fails.
    portOpened = true;
    result = ORQ7318_get_rangeOffset(&rangeOffset);
    if (result != ORQ7318_OK) {
        qDebug() << "Error: ORQ7318_get_rangeOffset()";
        report(result);
        return;
    }
    result = ORQ7318_get_PointCloudFilterParameter(&filter);
    if (result != ORQ7318_OK) {
        qDebug() << "Error: ORQ7318_get_PointCloudFilterParameter()";
        report(result);
        return;
    }
    result = ORQ7318_get_identification(&identification);
    if (result != ORQ7318_OK) {
        debugResult("Error in ORQ7318_get_identification: ", result);
        report(result);
        return;
    }
    cleanUpVersions(identification);
    report(ORQ7318_OK);
}

void serialread::slotCloseSerial()
{
    // The port stays claimed: polling goes on (and fails) until the reader is gone.
    if (holdsPort())
        ORQ7318_deInit();
    portOpened = false;
}

void serialread::slotTargetAndObjectListTimeOut()
{
    if (!running)
        return;
    // Held for the whole cycle, so the recorder cannot be exchanged between the read and the
    // recording of a frame.
    QMutexLocker lock(&mutex);
    QElapsedTimer watch;
    watch.start();

    quint32 elapsed = 0;
    std::memset(&pointCloud, 0, sizeof pointCloud);
    ORQ7318_Result_kt result = holdsPort() ? ORQ7318_get_PointCloud(&pointCloud) : ORQ7318_ERR_NO_PORT;
    if (result != ORQ7318_OK) {
        debugResult("ORQ_get_PointCloud with return value ", result);
    } else {
        // Ticks on each good point cloud, even if the range profile then fails. A failed cloud
        // reports 0 and leaves the clock alone: good reads at 0 and 100 ms with a failure at 50
        // report 100 for the last one.
        elapsed = pointCloudClock().tick(pollcycle::nowMs());
        std::memset(&rangeProfile, 0, sizeof rangeProfile);
        result = ORQ7318_get_RangeProfile(&rangeProfile);
        if (result != ORQ7318_OK) {
            debugResult("ORQ7318_get_RangeProfile with return value ", result);
        } else {
            emit signalPlotPointCloud(pointCloud, rangeProfile);
            if (recording.record(pointCloud, rangeProfile).statusError)
                emit signalWriteStatusbar(QString::fromLatin1(kRecordingErrorText));
        }
    }
    emit signalWriteElapsedTimePointCloud(elapsed);

    // Checked again, since the destructor may have cleared `running` during the reads. With a
    // cycleTime of 50, 12.4 ms of work rounds to 12 and arms the next cycle in 38 ms.
    if (running)
        armCycle(pollcycle::nextDelay(cycleTime, pollcycle::roundedMs(watch)));
}

void serialread::slotSendSettingsToSensor(ORQ7318_ModulationScheme_kt ModulationScheme,
                                          ORQ7318_PointCloudFilterParm_kt FilterParams,
                                          ORQ7318_Baudrate_kt Baudrate)
{
    Q_UNUSED(ModulationScheme); // the serial link does not write it
    if (!holdsPort()) {
        emit signalReportSendSettings(ORQ7318_ERR_NO_PORT);
        return;
    }
    ORQ7318_Result_kt result = ORQ7318_set_PointCloudFilterParameter(FilterParams);
    // A refused filter ends the call before the baud rate is touched or anything is stored.
    if (result != ORQ7318_OK) {
        emit signalReportSendSettings(result);
        return;
    }
    // The sensor is switched first and the local port second, because the command still has to go
    // out at the old rate. An unchanged rate skips both.
    if (Baudrate != linkBaudRate) {
        // The sensor answers at its new rate, so its answer tells little: follow it.
        ORQ7318_set_baudRate(Baudrate);
        linkBaudRate = Baudrate;
        serialPortSetBaudRate(int32_t(Baudrate));
    }
    result = ORQ7318_write_applicationSettings();
    // One retry, whose result replaces the first, so a single failed write is not reported if the
    // second succeeds.
    if (result != ORQ7318_OK)
        result = ORQ7318_write_applicationSettings();
    emit signalReportSendSettings(result);
}

void serialread::slotSetThldParameter(ORQ7318_ThldDetParam_kt param)
{
    writeParameter(holdsPort(), VYR_set_ThresholdParameter, param, "Error in VYR_set_ThresholdParameter: ");
}

void serialread::slotGetThldParameter()
{
    ORQ7318_ThldDetParam_kt param;
    // On failure no signal is emitted, so a receiver must not count on an answer to each request.
    if (readParameter(holdsPort(), VYR_get_ThresholdParameter, &param, "Error in VYR_get_ThresholdParameter: "))
        emit signalGetThldParam(param);
}

void serialread::slotSetHighFreqEstParameter(ORQ7318_HighFreqEstParam_kt param)
{
    writeParameter(holdsPort(), VYR_set_HighFreqEstParameter, param, "Error in VYR_set_HighFreqEstParameter: ");
}

void serialread::slotGetHighFreqEstParameter()
{
    ORQ7318_HighFreqEstParam_kt param;
    // As with the threshold parameters, a failed read leaves only a log line.
    if (readParameter(holdsPort(), VYR_get_HighFreqEstParameter, &param, "Error in VYR_get_HighFreqEstParameter: "))
        emit signalGetHighFreqEstParam(param);
}
