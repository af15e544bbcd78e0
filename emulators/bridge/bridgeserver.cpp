#include "bridgeserver.h"

#include "bridgesession.h"
#include "bridgestate.h"

#include <QHostAddress>
#include <QTcpSocket>

BridgeServer::BridgeServer(BridgeState &state, SensorScene &scene) : m_state(state), m_scene(scene), m_server(this)
{
    connect(&m_server, &QTcpServer::newConnection, this, &BridgeServer::onNewConnection);
}

bool BridgeServer::listen(quint16 port, QString *error)
{
    m_server.close();
    if (m_server.listen(QHostAddress(QHostAddress::LocalHost), port))
        return true;
    *error = m_server.errorString();
    return false;
}

void BridgeServer::close()
{
    m_server.close();
    for (BridgeSession *session : findChildren<BridgeSession *>(QString(), Qt::FindDirectChildrenOnly))
        delete session;
}

int BridgeServer::openSessions() const
{
    return findChildren<BridgeSession *>(QString(), Qt::FindDirectChildrenOnly).size();
}

void BridgeServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_state.countConnection();
        if (m_state.closeOnAccept()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *session = new BridgeSession(socket, m_state, m_scene, this);
        connect(session, &BridgeSession::finished, session, &QObject::deleteLater);
    }
}
