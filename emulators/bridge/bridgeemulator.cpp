#include "bridgeemulator.h"

BridgeEmulator::BridgeEmulator()
    : m_host(QStringLiteral("bridge emulator"), new BridgeServer(m_state, m_scene))
{
    m_state.setModulationScheme(m_scene.modulationScheme());
}

BridgeEmulator::~BridgeEmulator() = default;

bool BridgeEmulator::listen(const QHostAddress &address, quint16 port)
{
    return m_host.listen(address, port, "bridge emulator");
}

quint16 BridgeEmulator::port() const
{
    return m_host.port();
}

QString BridgeEmulator::errorString() const
{
    return m_host.errorString();
}

void BridgeEmulator::close()
{
    m_host.close();
}

int BridgeEmulator::openConnections() const
{
    int count = 0;
    m_host.run([&] { count = m_host.server()->openSessions(); });
    return count;
}
