// Hosts a network emulator's server object on a thread of its own, so a
// test may block on its client side. Calls into the server run on that
// thread and block until done; the server is deleted there when the host
// goes. Servers listen on 127.0.0.1 only.
#ifndef ORQ_SERVERTHREAD_H
#define ORQ_SERVERTHREAD_H

#include <QHostAddress>
#include <QMetaObject>
#include <QString>
#include <QThread>
#include <utility>

// Server: a QObject with bool listen(quint16 port, QString *error),
// quint16 port() and void close().
template <class Server>
class ServerThread
{
public:
    ServerThread(const QString &name, Server *server) : m_server(server)
    {
        m_thread.setObjectName(name);
        m_server->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
        m_thread.start();
    }
    ~ServerThread()
    {
        run([this] { m_server->close(); });
        m_thread.quit();
        m_thread.wait();
    }
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    template <class F>
    void run(F &&f) const
    {
        QMetaObject::invokeMethod(m_server, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }
    Server *server() const { return m_server; }

    // Only 127.0.0.1 is accepted; port 0 takes any free port (see port()).
    bool listen(const QHostAddress &address, quint16 port, const char *what)
    {
        if (address != QHostAddress(QHostAddress::LocalHost)) {
            m_error = QStringLiteral("the %1 listens on 127.0.0.1 only, not on %2")
                          .arg(QLatin1String(what), address.toString());
            return false;
        }
        bool ok = false;
        QString error;
        quint16 bound = 0;
        run([&] {
            ok = m_server->listen(port, &error);
            bound = m_server->port();
        });
        m_port = ok ? bound : 0;
        m_error = error;
        return ok;
    }
    quint16 port() const { return m_port; }
    QString errorString() const { return m_error; }
    void close()
    {
        run([this] { m_server->close(); });
        m_port = 0;
    }

private:
    Server *m_server;
    QThread m_thread;
    quint16 m_port = 0;
    QString m_error;
};

#endif
