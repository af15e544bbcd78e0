// The listening side of the bridge emulator; lives on the emulator's thread.
#ifndef ORQ_BRIDGESERVER_H
#define ORQ_BRIDGESERVER_H

#include <QObject>
#include <QTcpServer>

class BridgeState;
class SensorScene;

class BridgeServer : public QObject {
    Q_OBJECT
public:
    BridgeServer(BridgeState &state, SensorScene &scene);

    bool listen(quint16 port, QString *error);
    quint16 port() const { return m_server.serverPort(); }
    void close();          // stops listening and drops every connection
    int openSessions() const;

private:
    void onNewConnection();

    BridgeState &m_state;
    SensorScene &m_scene;
    QTcpServer m_server; // a child, so it moves to the emulator's thread too
};

#endif
