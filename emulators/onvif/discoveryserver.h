// The UDP side of the WS-Discovery responder; lives on the responder's
// thread. Records every datagram and answers it as scripted.
#ifndef ORQ_DISCOVERYSERVER_H
#define ORQ_DISCOVERYSERVER_H

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QUdpSocket>

enum class DiscoveryAnswer {
    ProbeMatch, // one ProbeMatch naming the responder's ONVIF endpoint
    Text,       // a datagram that is no SOAP at all
    Nothing,
    Twice,      // two ProbeMatches
};

class DiscoveryServer : public QObject
{
    Q_OBJECT
public:
    DiscoveryServer();

    bool listen(quint16 port, QString *error);
    quint16 port() const { return m_socket.localPort(); }
    void close();

    // Guarded: the test's thread sets and reads these.
    void setAnswer(DiscoveryAnswer answer);
    QList<QByteArray> received() const;
    void clearReceived();

private:
    void onReadyRead();

    QUdpSocket m_socket; // a child, so it moves to the responder's thread too
    mutable QMutex m_mutex;
    DiscoveryAnswer m_answer = DiscoveryAnswer::ProbeMatch;
    QList<QByteArray> m_received;
};

#endif
