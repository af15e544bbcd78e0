// A WS-Discovery responder as test equipment: a UDP socket on 127.0.0.1
// only that answers each datagram as scripted and records what it got.
// It runs on a thread of its own; all members may be called from any thread.
#ifndef ORQ_DISCOVERYRESPONDER_H
#define ORQ_DISCOVERYRESPONDER_H

#include "discoveryserver.h"
#include "serverthread.h"

#include <QHostAddress>

class DiscoveryResponder
{
public:
    DiscoveryResponder();

    // Only 127.0.0.1 is accepted; port 0 takes any free port (see port()).
    bool listen(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost), quint16 port = 0);
    quint16 port() const { return m_host.port(); }
    QString errorString() const { return m_host.errorString(); }
    void close() { m_host.close(); }

    void setAnswer(DiscoveryAnswer answer) { m_host.server()->setAnswer(answer); }
    QList<QByteArray> received() const { return m_host.server()->received(); }
    void clearReceived() { m_host.server()->clearReceived(); }

private:
    ServerThread<DiscoveryServer> m_host;
};

#endif
