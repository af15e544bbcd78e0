// Shared by the ONVIF tests: a responder per test on 127.0.0.1 with known
// credentials, and a catcher of the client's debug lines.
#ifndef CAMERAS_ONVIFTESTSUPPORT_H
#define CAMERAS_ONVIFTESTSUPPORT_H

#include "onvifresponder.h"

#include <QNetworkProxy>
#include <QStringList>
#include <QtTest>
#include <memory>

namespace onviftest {

const QString user = QStringLiteral("operator");
const QString password = QStringLiteral("pa:ss/wörd");

// Requests go straight to the loopback responder, whatever the environment says.
inline std::unique_ptr<OnvifResponder> startResponder()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    auto responder = std::make_unique<OnvifResponder>();
    if (!responder->listen())
        qFatal("ONVIF responder: %s", qPrintable(responder->errorString()));
    responder->state().setCredentials(user, password);
    return responder;
}

// A port on 127.0.0.1 where nothing listens.
inline quint16 closedPort()
{
    OnvifResponder probe;
    probe.listen();
    const quint16 port = probe.port();
    probe.close();
    return port;
}

// Collects the debug lines written while it lives.
class DebugLines
{
public:
    DebugLines()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&DebugLines::handler);
    }
    ~DebugLines() { qInstallMessageHandler(m_previous); }
    QStringList all() const { return lines(); }
    bool anyStartsWith(const QString &prefix) const
    {
        for (const QString &line : lines()) {
            if (line.startsWith(prefix))
                return true;
        }
        return false;
    }

private:
    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtDebugMsg)
            lines().append(message);
    }
    QtMessageHandler m_previous;
};

} // namespace onviftest

#endif
