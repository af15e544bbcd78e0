#include "bridgeemulator.h"

#include "bridgeserver.h"

#include <QMetaObject>

BridgeEmulator::BridgeEmulator() : m_server(new BridgeServer(m_state, m_scene))
{
    m_state.setModulationScheme(m_scene.modulationScheme());
    m_thread.setObjectName(QStringLiteral("bridge emulator"));
    m_server->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
    m_thread.start();
}

BridgeEmulator::~BridgeEmulator()
{
    onThread([this] { m_server->close(); });
    m_thread.quit();
    m_thread.wait();
}

template <class F>
void BridgeEmulator::onThread(F &&f) const
{
    QMetaObject::invokeMethod(m_server, std::forward<F>(f), Qt::BlockingQueuedConnection);
}

bool BridgeEmulator::listen(const QHostAddress &address, quint16 port)
{
    if (address != QHostAddress(QHostAddress::LocalHost)) {
        m_error = QStringLiteral("the bridge emulator listens on 127.0.0.1 only, not on %1").arg(address.toString());
        return false;
    }
    bool ok = false;
    QString error;
    quint16 bound = 0;
    onThread([&] {
        ok = m_server->listen(port, &error);
        bound = m_server->port();
    });
    m_port = ok ? bound : 0;
    m_error = error;
    return ok;
}

quint16 BridgeEmulator::port() const
{
    return m_port;
}

QString BridgeEmulator::errorString() const
{
    return m_error;
}

void BridgeEmulator::close()
{
    onThread([this] { m_server->close(); });
    m_port = 0;
}

int BridgeEmulator::openConnections() const
{
    int count = 0;
    onThread([&] { count = m_server->openSessions(); });
    return count;
}
