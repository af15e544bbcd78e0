// The worker that serves a sensor behind the network bridge: one TCP
// connection in a thread of its own, the handshake when it connects, a
// point cloud and a range profile every 50 ms, settings on request, and
// while a recording runs the recorder and the two CSV exports it shares
// with the serial reader.
//
// Each exchange discards what is left in the socket, sends the request and
// reads until the whole reply (header, then L + 12 bytes) is in, within
// the reply time-out; late replies to earlier requests are skipped. Write and
// reply waits run in slices of at most 100 ms that end when the reader shuts
// down.
#ifndef QUORVISTA_TCPREAD_H
#define QUORVISTA_TCPREAD_H

#include "bridgeframe.h"
#include "orq7318.h"
#include "readerrecording.h"
#include "readertypes.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdint>

class QTcpSocket;
class qRecordData;

class tcpread : public QObject
{
    Q_OBJECT
public:
    struct Timeouts {
        int connectMs = 5000;
        int writeMs = 1000;
        int replyMs = 5000;
    };

    // A reader lives in its own thread, so it takes no parent there; the
    // argument is accepted for the owner's convenience and not used.
    explicit tcpread(QObject *parent = nullptr);
    // Stops at once: a write or reply wait in progress ends within 100 ms (a
    // connect wait within the connect time-out), the socket is closed in the
    // worker, then the thread ends. A handshake cut short reports nothing.
    ~tcpread() override;

    // From the owner's thread: a recorder starts recording, null stops it
    // and offers the CSV exports in save dialogs.
    void setRecorder(qRecordData *recorder);
    // The bridge's port, before the connection request.
    void setBridgePort(quint16 port);
    quint16 bridgePort() const { return m_port; }
    // Tests shorten these; before the connection request.
    void setTimeouts(const Timeouts &timeouts);

signals:
    void signalTimerStart();
    void signalTimerStop();
    void signalReportConnection(ORQ7318_Identification_kt identification, ORQ7318_Result_kt errorcode,
                                QString Portname, ORQ7318_ModulationScheme_kt ModulationScheme,
                                float32_kt RangeOffset, ORQ7318_PointCloudFilterParm_kt FilterParams,
                                interface_t interf, ORQ7318_Baudrate_kt Baudrate);
    void signalPlotPointCloud(ORQ7318_PointCloud_kt pointCloud, ORQ7318_RangeProfile_kt rangeProfile);
    void signalWriteElapsedTimePointCloud(uint32_t ElapsedTime);
    void signalWriteStatusbar(QString Status);
    void signalReportSendSettings(ORQ7318_Result_kt errorcode);

public slots:
    int slotInitTCPSocket(QString ipAdresse);
    void slotTCPconnected();
    void slotTCPdisconnected();
    void slotCloseTCPSocket();
    void slotRequestData(PC_Functioncode_t functioncode);
    void slotTargetAndObjectListTimeOut();
    void slotSendSettingsToSensor(ORQ7318_ModulationScheme_kt ModulationScheme,
                                  ORQ7318_PointCloudFilterParm_kt FilterParams, ORQ7318_Baudrate_kt Baudrate);

private:
    enum class Outcome { Ok, NoReply, BadReply, Cancelled };

    void armCycle(int delayMs);
    void sendFrame(PC_Functioncode_t functioncode, const void *payload, quint32 length);
    Outcome exchange(PC_Functioncode_t request, const void *payload, quint32 length, PC_Functioncode_t expected,
                     void *record, quint32 recordSize);
    Outcome readReply(PC_Functioncode_t expected, QByteArray *frame, quint32 *payloadLength);
    bool waitForData(qint64 remainingMs);
    void waitForWritten();
    void discardPending();
    void handshake();
    void reportConnection(ORQ7318_Result_kt errorcode, float32_kt rangeOffset);
    void closeSocket();

    QThread thread;                 // not a child: it must outlive the reader's own events
    QMutex mutex;                   // connecting, polling, settings, closing, the recording
    QTcpSocket *tcpSocket = nullptr;
    quint8 requestBuffer[255];
    quint8 settingsBuffer[64];
    QByteArray receiveBuffer;
    ORQ7318_PointCloud_kt pointCloud;
    ORQ7318_RangeProfile_kt rangeProfile;
    QTimer timer;                   // never started; kept for signalTimerStop
    std::atomic<bool> busy{false};
    std::atomic<bool> running{false};
    const int cycleTime = 50;
    ReaderRecording recording;
    ORQ7318_ModulationScheme_kt modulationScheme = 0;
    ORQ7318_PointCloudFilterParm_kt filterParams;
    ORQ7318_Identification_kt identification;

    std::atomic<quint16> m_port{64000};
    std::atomic<int> m_connectMs{5000};
    std::atomic<int> m_writeMs{1000};
    std::atomic<int> m_replyMs{5000};
    bool m_connecting = false;      // inside the connect wait
};

#endif
