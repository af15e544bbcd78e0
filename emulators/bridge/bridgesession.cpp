#include "bridgesession.h"

#include "bridgestate.h"
#include "sensorscene.h"

#include <QTcpSocket>
#include <cstring>

namespace {

constexpr int kShortCloudBytes = 28 + ORQ7318_SHORT_POINTS * 12;

template <class Record>
QByteArray bytesOf(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

} // namespace

BridgeSession::BridgeSession(QTcpSocket *socket, BridgeState &state, SensorScene &scene, QObject *parent)
    : QObject(parent), m_socket(socket), m_state(state), m_scene(scene)
{
    socket->setParent(this);
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, &BridgeSession::onDelayOver);
    connect(socket, &QTcpSocket::readyRead, this, &BridgeSession::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &BridgeSession::finished);
}

bool BridgeSession::answer(quint8 code, const QByteArray &payload, BridgeState &state, SensorScene &scene,
                           quint8 *replyCode, QByteArray *replyPayload)
{
    switch (code) {
    case 1: {
        ORQ7318_PointCloud_kt cloud = scene.pointCloud();
        if (state.shortPointCloud()) {
            cloud.ui16_nrOfPoints = qMin<quint16>(cloud.ui16_nrOfPoints, ORQ7318_SHORT_POINTS);
            *replyPayload = bytesOf(cloud).left(kShortCloudBytes);
        } else {
            *replyPayload = bytesOf(cloud);
        }
        *replyCode = 2;
        return true;
    }
    case 3:
        *replyCode = 4;
        *replyPayload = bytesOf(scene.rangeProfile());
        return true;
    case 5:
        *replyCode = 6;
        *replyPayload = bytesOf(scene.identification());
        return true;
    case 7:
        *replyCode = 8;
        *replyPayload = bytesOf(state.modulationScheme());
        return true;
    case 8:
        if (payload.size() == 4) {
            quint32 scheme = 0;
            std::memcpy(&scheme, payload.constData(), 4);
            state.setModulationScheme(scheme);
            scene.setModulationScheme(quint16(scheme));
        }
        *replyCode = 8;
        *replyPayload = payload;
        return true;
    case 9:
        *replyCode = 10;
        *replyPayload = bytesOf(scene.rangeOffset());
        return true;
    case 11:
        *replyCode = 12;
        *replyPayload = bytesOf(scene.filter());
        return true;
    case 12:
        if (payload.size() == int(sizeof(ORQ7318_PointCloudFilterParm_kt))) {
            ORQ7318_PointCloudFilterParm_kt filter;
            std::memcpy(&filter, payload.constData(), sizeof filter);
            scene.setFilter(filter);
        }
        *replyCode = 12;
        *replyPayload = payload;
        return true;
    case 15:
        scene.storeApplicationSettings(scene.storedBaudRate());
        *replyCode = 15;
        replyPayload->clear();
        return true;
    default:
        return false;
    }
}

void BridgeSession::onReadyRead()
{
    m_splitter.feed(m_socket->readAll());
    serveInput();
}

void BridgeSession::serveInput()
{
    bridgewire::Request request;
    while (!m_closing && m_output.isEmpty() && m_splitter.next(&request)) {
        m_state.log(request.code, request.payload, request.checksumOk);
        ++m_served;
        quint8 replyCode = 0;
        QByteArray replyPayload;
        if (request.checksumOk && answer(request.code, request.payload, m_state, m_scene, &replyCode, &replyPayload))
            m_output = shapeReply(m_state.takeFault(request.code), replyCode, replyPayload);
        const int limit = m_state.closeAfterRequests();
        if (limit > 0 && m_served >= limit) {
            if (m_output.isEmpty())
                m_output.append(BridgeSegment());
            m_output.last().closeAfter = true;
        }
        sendDue();
    }
}

bool BridgeSession::sendDue()
{
    while (!m_output.isEmpty()) {
        if (m_delay.isActive())
            return false;
        BridgeSegment &next = m_output.first();
        if (next.delayMs > 0) {
            m_delay.start(next.delayMs);
            next.delayMs = 0;
            return false;
        }
        const BridgeSegment segment = m_output.takeFirst();
        if (!segment.bytes.isEmpty()) {
            m_socket->write(segment.bytes);
            m_socket->flush();
        }
        if (segment.closeAfter) {
            closeConnection();
            return false;
        }
    }
    return true;
}

void BridgeSession::onDelayOver()
{
    if (sendDue())
        serveInput();
}

void BridgeSession::closeConnection()
{
    m_closing = true;
    m_output.clear();
    m_socket->disconnectFromHost();
}
