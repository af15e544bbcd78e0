// The listening side of the ONVIF responder; lives on the responder's thread.
#ifndef ORQ_ONVIFSERVER_H
#define ORQ_ONVIFSERVER_H

#include "onvifstate.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;
namespace onvifhttp { struct Request; }

class OnvifServer : public QObject
{
    Q_OBJECT
public:
    explicit OnvifServer(OnvifState &state);

    bool listen(quint16 port, QString *error);
    quint16 port() const { return m_server.serverPort(); }
    void close(); // stops listening and drops every connection

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const onvifhttp::Request &request);
    QByteArray replyBody(OnvifOperation operation, OnvifFault fault) const;

    OnvifState &m_state;
    QTcpServer m_server; // a child, so it moves to the responder's thread too
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

#endif
