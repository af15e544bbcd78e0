/*
 * Forwards calls to the thread host, whose OnvifServer works on the same m_state that state()
 * hands out; m_state is declared before m_host, so it is built first and destroyed last.
 */
#include "onvifresponder.h"

OnvifResponder::OnvifResponder() : m_host(QStringLiteral("onvif responder"), new OnvifServer(m_state))
{
}

OnvifResponder::~OnvifResponder() = default;

bool OnvifResponder::listen(const QHostAddress &address, quint16 port)
{
    return m_host.listen(address, port, "ONVIF responder");
}

quint16 OnvifResponder::port() const
{
    return m_host.port();
}

QString OnvifResponder::errorString() const
{
    return m_host.errorString();
}

QString OnvifResponder::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_host.port()).arg(path);
}

void OnvifResponder::close()
{
    m_host.close();
}
