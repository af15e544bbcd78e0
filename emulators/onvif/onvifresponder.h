// An ONVIF camera as test equipment: an HTTP server on 127.0.0.1 that
// answers the device and media requests with canned replies, checks every
// UsernameToken for real, logs each request and injects faults per
// operation. It runs on a thread of its own, so a test may block in the
// client's calls. All members may be called from any thread.
#ifndef ORQ_ONVIFRESPONDER_H
#define ORQ_ONVIFRESPONDER_H

#include "onvifserver.h"
#include "onvifstate.h"
#include "serverthread.h"

#include <QHostAddress>
#include <QString>

class OnvifResponder
{
public:
    OnvifResponder();
    ~OnvifResponder();
    OnvifResponder(const OnvifResponder &) = delete;
    OnvifResponder &operator=(const OnvifResponder &) = delete;

    // Only 127.0.0.1 is accepted; port 0 takes any free port (see port()).
    bool listen(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost), quint16 port = 0);
    quint16 port() const;
    QString errorString() const;
    // The device service endpoint, with the given path.
    QString url(const QString &path = QStringLiteral("/onvif/services")) const;
    // Stops listening and drops every open connection.
    void close();

    // Credentials, clock offset, faults, replies and the request log.
    OnvifState &state() { return m_state; }

private:
    OnvifState m_state;
    ServerThread<OnvifServer> m_host;
};

#endif
