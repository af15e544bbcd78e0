// The network bridge as test equipment: a TCP server on 127.0.0.1 that
// answers every bridge request from a sensor scene, keeps the modulation
// scheme and filter it is sent, logs every request and injects faults on
// demand. It runs on a thread of its own, so a test may block on a client
// socket. All members may be called from any thread.
#ifndef ORQ_BRIDGEEMULATOR_H
#define ORQ_BRIDGEEMULATOR_H

#include "bridgefaults.h"
#include "bridgestate.h"
#include "bridgeserver.h"
#include "sensorscene.h"
#include "serverthread.h"

#include <QHostAddress>
#include <QString>

class BridgeEmulator {
public:
    BridgeEmulator();
    ~BridgeEmulator();
    BridgeEmulator(const BridgeEmulator &) = delete;
    BridgeEmulator &operator=(const BridgeEmulator &) = delete;

    // Only 127.0.0.1 is accepted; port 0 takes any free port (see port()).
    bool listen(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost), quint16 port = 0);
    quint16 port() const;
    QString errorString() const;
    // Stops listening and drops every open connection.
    void close();
    int openConnections() const;

    SensorScene &scene() { return m_scene; }
    // Faults, options and the request log.
    BridgeState &state() { return m_state; }

private:
    SensorScene m_scene;
    BridgeState m_state;
    ServerThread<BridgeServer> m_host;
};

#endif
