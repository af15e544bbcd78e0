// One client connection of the bridge emulator. Requests are served one at
// a time, like the bridge's own loop: while a delayed reply is still going
// out, later requests wait in the input.
#ifndef ORQ_BRIDGESESSION_H
#define ORQ_BRIDGESESSION_H

#include "bridgefaults.h"
#include "bridgewire.h"

#include <QList>
#include <QObject>
#include <QTimer>

class BridgeState;
class QTcpSocket;
class SensorScene;

class BridgeSession : public QObject {
    Q_OBJECT
public:
    BridgeSession(QTcpSocket *socket, BridgeState &state, SensorScene &scene, QObject *parent = nullptr);

    // The reply code and payload for a request; false: no reply for it.
    static bool answer(quint8 code, const QByteArray &payload, BridgeState &state, SensorScene &scene,
                       quint8 *replyCode, QByteArray *replyPayload);

signals:
    void finished();

private:
    void onReadyRead();
    void serveInput();
    bool sendDue(); // true when nothing is left to send
    void onDelayOver();
    void closeConnection();

    QTcpSocket *m_socket;
    BridgeState &m_state;
    SensorScene &m_scene;
    bridgewire::FrameSplitter m_splitter;
    QList<BridgeSegment> m_output;
    QTimer m_delay;
    int m_served = 0;
    bool m_closing = false;
};

#endif
