#include "tcpread.h"

#include "pollcycle.h"
#include "qrecorddata.h"
#include "sensorversions.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>
#include <cstring>

namespace {

const ORQ7318_Result_kt kConnectionFailed = 282;
const ORQ7318_Result_kt kSettingsFailed = 260;
const ORQ7318_Baudrate_kt kBridgeBaudRate = 1250000;
const int kWaitSliceMs = 100;
// Late replies to earlier requests that one exchange skips at the most.
const int kMaxStaleReplies = 4;

// Time of the previous good range profile, shared by every bridge reader.
ElapsedClock &rangeProfileClock()
{
    static ElapsedClock clock;
    return clock;
}

bool isReplyCode(PC_Functioncode_t code)
{
    switch (code) {
    case PC_RSP_POINTCLOUD:
    case PC_RSP_RANGEPROFILE:
    case PC_RSP_IDENTIFICATION:
    case PC_MODULATIONSCHEME:
    case PC_RSP_RANGEOFFSET:
    case PC_FILTERPARAMETER:
    case PC_WRITE_APPLICATIONSETTINGS:
        return true;
    default:
        return false;
    }
}

} // namespace

tcpread::tcpread(QObject *parent) : QObject(nullptr)
{
    Q_UNUSED(parent);
    std::memset(requestBuffer, 0, sizeof requestBuffer);
    std::memset(settingsBuffer, 0, sizeof settingsBuffer);
    std::memset(&pointCloud, 0, sizeof pointCloud);
    std::memset(&rangeProfile, 0, sizeof rangeProfile);
    std::memset(&filterParams, 0, sizeof filterParams);
    std::memset(&identification, 0, sizeof identification);
    qRegisterMetaType<PC_Functioncode_t>("PC_Functioncode_t");
    connect(this, &tcpread::signalTimerStop, &timer, &QTimer::stop);
    moveToThread(&thread);
    running = true;
    thread.start(QThread::InheritPriority);
    // Armed inside the worker, so the timer belongs to the reader's thread;
    // the owner's connection request, emitted next, is served before it fires.
    QMetaObject::invokeMethod(this, [this] { armCycle(cycleTime); }, Qt::QueuedConnection);
}

tcpread::~tcpread()
{
    // First, so that every socket wait ends within one slice.
    running = false;
    if (!thread.isRunning())
        return;
    QMetaObject::invokeMethod(this, [this] {
        slotCloseTCPSocket();
        thread.quit();
    }, Qt::QueuedConnection);
    if (!thread.wait(60000)) {
        thread.terminate();
        thread.wait();
        // The cut-off worker may have held the mutex inside the socket's
        // code: leave the socket alone rather than tear it down from here.
        if (tcpSocket)
            tcpSocket->setParent(nullptr);
        tcpSocket = nullptr;
    }
}

void tcpread::setRecorder(qRecordData *recorder)
{
    handOverRecorder(recording, mutex, linkRecorder(recorder), "tcpread");
}

void tcpread::setBridgePort(quint16 port)
{
    m_port = port;
}

void tcpread::setTimeouts(const Timeouts &timeouts)
{
    m_connectMs = timeouts.connectMs;
    m_writeMs = timeouts.writeMs;
    m_replyMs = timeouts.replyMs;
}

void tcpread::armCycle(int delayMs)
{
    QTimer::singleShot(delayMs, this, &tcpread::slotTargetAndObjectListTimeOut);
}

int tcpread::slotInitTCPSocket(QString ipAdresse)
{
    QMutexLocker lock(&mutex);
    if (!running)
        return -1;
    closeSocket();

    // Only an IP literal: a name would need a look-up we cannot bound.
    QHostAddress address;
    if (!address.setAddress(ipAdresse)) {
        qDebug().noquote().nospace() << "Error: not an IP address: \"" << ipAdresse << '"';
        reportConnection(kConnectionFailed, 0.0f);
        return -1;
    }

    tcpSocket = new QTcpSocket(this);
    connect(tcpSocket, &QTcpSocket::connected, this, &tcpread::slotTCPconnected);
    connect(tcpSocket, &QTcpSocket::disconnected, this, &tcpread::slotTCPdisconnected);
    tcpSocket->abort();
    m_connecting = true;
    tcpSocket->connectToHost(address, m_port.load(), QIODevice::ReadWrite);
    // One wait, not slices: Qt drops a connection attempt whose wait times
    // out. A shutdown meanwhile waits for the connect time-out at most.
    const bool connected = tcpSocket->waitForConnected(m_connectMs);
    m_connecting = false;
    if (!running)
        return -1;
    if (!connected) {
        qDebug().noquote().nospace() << "Error: " << tcpSocket->errorString();
        reportConnection(kConnectionFailed, 0.0f);
        return -1;
    }
    // Requests are small and each waits for its reply: send them at once.
    tcpSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    handshake();
    qDebug() << "Connected to client";
    return 0;
}

void tcpread::slotTCPconnected()
{
    qDebug() << "TCP connected";
    // While connecting we are inside the socket's own signal; the handshake
    // follows the connect wait instead of running inside Qt's socket code.
    if (!m_connecting)
        handshake();
}

void tcpread::slotTCPdisconnected()
{
    qDebug() << "TCP disconnected";
}

void tcpread::handshake()
{
    std::memset(&filterParams, 0, sizeof filterParams);
    std::memset(&identification, 0, sizeof identification);
    modulationScheme = 0;
    float32_kt rangeOffset = 0.0f;

    struct Step {
        PC_Functioncode_t request;
        PC_Functioncode_t reply;
        void *record;
        quint32 size;
    };
    const Step steps[] = {
        {PC_REQ_IDENTIFICATION, PC_RSP_IDENTIFICATION, &identification, sizeof identification},
        {PC_REQ_MODULATIONSCHEME, PC_MODULATIONSCHEME, &modulationScheme, sizeof modulationScheme},
        {PC_REQ_RANGEOFFSET, PC_RSP_RANGEOFFSET, &rangeOffset, sizeof rangeOffset},
        {PC_REQ_FILTERPARAMETER, PC_FILTERPARAMETER, &filterParams, sizeof filterParams},
    };
    for (const Step &step : steps) {
        const Outcome outcome = exchange(step.request, nullptr, 0, step.reply, step.record, step.size);
        if (outcome == Outcome::Cancelled)
            return; // shutting down: nobody waits for the report
        if (outcome != Outcome::Ok) {
            reportConnection(kConnectionFailed, rangeOffset);
            return;
        }
        if (step.request == PC_REQ_IDENTIFICATION)
            qDebug() << "Sensor identification product number" << identification.ui32_productCode;
    }
    cleanUpVersions(identification);
    reportConnection(ORQ7318_OK, rangeOffset);
}

void tcpread::reportConnection(ORQ7318_Result_kt errorcode, float32_kt rangeOffset)
{
    emit signalReportConnection(identification, errorcode, QStringLiteral("ETH"), modulationScheme, rangeOffset,
                                filterParams, INTERFACE_ETH, kBridgeBaudRate);
}

void tcpread::slotCloseTCPSocket()
{
    QMutexLocker lock(&mutex);
    running = false;
    closeSocket();
}

void tcpread::closeSocket()
{
    if (!tcpSocket)
        return;
    // Our own close is not the bridge dropping the link.
    disconnect(tcpSocket, nullptr, this, nullptr);
    tcpSocket->disconnectFromHost();
    tcpSocket->close();
    delete tcpSocket;
    tcpSocket = nullptr;
}

void tcpread::slotRequestData(PC_Functioncode_t functioncode)
{
    if (!tcpSocket)
        return;
    quint32 length = 0;
    encodeFrame(0, functioncode, 0, 0, nullptr, 0, requestBuffer, &length);
    if (tcpSocket->state() != QAbstractSocket::ConnectedState)
        return;
    if (tcpSocket->write(reinterpret_cast<const char *>(requestBuffer), length) != qint64(length))
        qDebug() << "Error in writing";
    waitForWritten();
}

void tcpread::sendFrame(PC_Functioncode_t functioncode, const void *payload, quint32 length)
{
    if (!tcpSocket || length + BRIDGE_FRAME_OVERHEAD > sizeof settingsBuffer)
        return;
    quint32 frameLength = 0;
    encodeFrame(0, functioncode, 0, 0, static_cast<const quint8 *>(payload), length, settingsBuffer, &frameLength);
    if (tcpSocket->state() != QAbstractSocket::ConnectedState)
        return;
    tcpSocket->write(reinterpret_cast<const char *>(settingsBuffer), frameLength);
    waitForWritten();
}

void tcpread::waitForWritten()
{
    QElapsedTimer watch;
    watch.start();
    while (running && tcpSocket->state() == QAbstractSocket::ConnectedState && tcpSocket->bytesToWrite() > 0) {
        const qint64 remaining = m_writeMs - watch.elapsed();
        if (remaining <= 0)
            break;
        tcpSocket->waitForBytesWritten(int(qMin<qint64>(kWaitSliceMs, remaining)));
    }
}

void tcpread::discardPending()
{
    if (!tcpSocket || !tcpSocket->isOpen())
        return;
    tcpSocket->readAll();
    // What the system holds but the socket has not fetched yet: look without waiting.
    for (int i = 0; i < 8 && tcpSocket->state() == QAbstractSocket::ConnectedState && tcpSocket->waitForReadyRead(0); ++i)
        tcpSocket->readAll();
}

tcpread::Outcome tcpread::exchange(PC_Functioncode_t request, const void *payload, quint32 length,
                                   PC_Functioncode_t expected, void *record, quint32 recordSize)
{
    receiveBuffer.clear();
    if (!running)
        return Outcome::Cancelled;
    // A reply that came too late for its own exchange must not spoil this one.
    discardPending();
    if (length == 0)
        slotRequestData(request);
    else
        sendFrame(request, payload, length);
    QByteArray frame;
    quint32 payloadLength = 0;
    const Outcome outcome = readReply(expected, &frame, &payloadLength);
    if (outcome == Outcome::Ok && record)
        copyFramePayload(frame, payloadLength, record, recordSize);
    return outcome;
}

tcpread::Outcome tcpread::readReply(PC_Functioncode_t expected, QByteArray *frame, quint32 *payloadLength)
{
    QElapsedTimer budget;
    budget.start();
    int staleReplies = 0;
    for (;;) {
        if (!running)
            return Outcome::Cancelled;
        if (!tcpSocket)
            return Outcome::NoReply;
        int need = int(BRIDGE_HEADER_SIZE);
        if (receiveBuffer.size() >= need) {
            if (quint8(receiveBuffer.at(0)) != 0x02)
                return Outcome::BadReply;
            // Decided before anything is sized or awaited for it.
            const quint32 length = framePayloadLength(receiveBuffer);
            if (length > BRIDGE_MAX_PAYLOAD)
                return Outcome::BadReply;
            need = int(length + BRIDGE_FRAME_OVERHEAD);
        }
        if (receiveBuffer.size() >= need) {
            PC_Functioncode_t code = PC_REQ_POINTCLOUD;
            if (!checkFrame(&code, receiveBuffer, frame, payloadLength))
                return Outcome::BadReply;
            if (code == expected)
                return Outcome::Ok;
            if (!isReplyCode(code) || ++staleReplies > kMaxStaleReplies)
                return Outcome::BadReply;
            receiveBuffer.clear(); // a late reply to an earlier request
            continue;
        }
        // Only what this frame still needs; anything after it is left for the discard.
        if (tcpSocket->bytesAvailable() > 0) {
            receiveBuffer += tcpSocket->read(need - receiveBuffer.size());
            continue;
        }
        if (tcpSocket->state() != QAbstractSocket::ConnectedState)
            return receiveBuffer.isEmpty() ? Outcome::NoReply : Outcome::BadReply;
        const qint64 remaining = m_replyMs - budget.elapsed();
        if (remaining <= 0)
            return receiveBuffer.isEmpty() ? Outcome::NoReply : Outcome::BadReply;
        tcpSocket->waitForReadyRead(int(qMin<qint64>(kWaitSliceMs, remaining)));
    }
}

void tcpread::slotTargetAndObjectListTimeOut()
{
    if (!running)
        return;
    QMutexLocker lock(&mutex);
    if (!tcpSocket)
        return; // closed, or never connected: the chain of cycles ends
    QElapsedTimer watch;
    watch.start();
    busy = true;

    std::memset(&pointCloud, 0, sizeof pointCloud);
    const Outcome cloud = exchange(PC_REQ_POINTCLOUD, nullptr, 0, PC_RSP_POINTCLOUD, &pointCloud, sizeof pointCloud);
    std::memset(&rangeProfile, 0, sizeof rangeProfile);
    const Outcome profile =
        exchange(PC_REQ_RANGEPROFILE, nullptr, 0, PC_RSP_RANGEPROFILE, &rangeProfile, sizeof rangeProfile);
    if (cloud == Outcome::Cancelled || profile == Outcome::Cancelled) {
        busy = false;
        return;
    }
    const quint32 elapsed = profile == Outcome::Ok ? rangeProfileClock().tick(pollcycle::nowMs()) : 0;

    // A failed part is shown empty.
    emit signalPlotPointCloud(pointCloud, rangeProfile);
    if (cloud == Outcome::Ok || profile == Outcome::Ok) {
        if (recording.record(pointCloud, rangeProfile).statusError)
            emit signalWriteStatusbar(QString::fromLatin1(kRecordingErrorText));
    } else if (recording.isRecording()) {
        // Nothing came from the bridge: an empty pair is not data to keep.
        emit signalWriteStatusbar(QString::fromLatin1(kRecordingErrorText));
    }
    emit signalWriteElapsedTimePointCloud(elapsed);

    if (running)
        armCycle(pollcycle::nextDelay(cycleTime, pollcycle::roundedMs(watch)));
    busy = false;
}

void tcpread::slotSendSettingsToSensor(ORQ7318_ModulationScheme_kt ModulationScheme,
                                       ORQ7318_PointCloudFilterParm_kt FilterParams, ORQ7318_Baudrate_kt Baudrate)
{
    Q_UNUSED(Baudrate); // the bridge link has no rate to change
    QMutexLocker lock(&mutex);
    // All three steps run; the first one that failed is the answer.
    const Outcome steps[] = {
        exchange(PC_FILTERPARAMETER, &FilterParams, sizeof FilterParams, PC_FILTERPARAMETER, nullptr, 0),
        exchange(PC_MODULATIONSCHEME, &ModulationScheme, sizeof ModulationScheme, PC_MODULATIONSCHEME, nullptr, 0),
        exchange(PC_WRITE_APPLICATIONSETTINGS, nullptr, 0, PC_WRITE_APPLICATIONSETTINGS, nullptr, 0),
    };
    ORQ7318_Result_kt result = ORQ7318_OK;
    for (Outcome outcome : steps) {
        if (outcome != Outcome::Ok) {
            result = kSettingsFailed;
            break;
        }
    }
    emit signalReportSendSettings(result);
}
