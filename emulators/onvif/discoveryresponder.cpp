#include "discoveryresponder.h"

DiscoveryResponder::DiscoveryResponder() : m_host(QStringLiteral("discovery responder"), new DiscoveryServer)
{
}

bool DiscoveryResponder::listen(const QHostAddress &address, quint16 port)
{
    return m_host.listen(address, port, "discovery responder");
}
