#include "discoveryserver.h"

#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QRegularExpression>

namespace {

QByteArray probeMatch(const QByteArray &probe)
{
    const QRegularExpression id(QStringLiteral("<a:MessageID>([^<]*)</a:MessageID>"));
    const QString relatesTo = id.match(QString::fromUtf8(probe)).captured(1);
    return "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
           "xmlns:a=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
           "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\"><s:Header>"
           "<a:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches</a:Action>"
           "<a:RelatesTo>"
        + relatesTo.toUtf8()
        + "</a:RelatesTo></s:Header><s:Body><d:ProbeMatches><d:ProbeMatch>"
          "<d:Types>dn:NetworkVideoTransmitter</d:Types>"
          "<d:XAddrs>http://127.0.0.1/onvif/services</d:XAddrs>"
          "</d:ProbeMatch></d:ProbeMatches></s:Body></s:Envelope>";
}

} // namespace

DiscoveryServer::DiscoveryServer() : m_socket(this)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &DiscoveryServer::onReadyRead);
}

bool DiscoveryServer::listen(quint16 port, QString *error)
{
    m_socket.close();
    const bool ok = m_socket.bind(QHostAddress(QHostAddress::LocalHost), port);
    *error = ok ? QString() : m_socket.errorString();
    return ok;
}

void DiscoveryServer::close()
{
    m_socket.close();
}

void DiscoveryServer::setAnswer(DiscoveryAnswer answer)
{
    QMutexLocker lock(&m_mutex);
    m_answer = answer;
}

QList<QByteArray> DiscoveryServer::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void DiscoveryServer::clearReceived()
{
    QMutexLocker lock(&m_mutex);
    m_received.clear();
}

void DiscoveryServer::onReadyRead()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        DiscoveryAnswer answer;
        {
            QMutexLocker lock(&m_mutex);
            m_received.append(datagram.data());
            answer = m_answer;
        }
        // Answers go back to loopback senders only.
        if (datagram.senderAddress() != QHostAddress(QHostAddress::LocalHost))
            continue;
        const QHostAddress to = datagram.senderAddress();
        const quint16 port = quint16(datagram.senderPort());
        switch (answer) {
        case DiscoveryAnswer::ProbeMatch:
            m_socket.writeDatagram(probeMatch(datagram.data()), to, port);
            break;
        case DiscoveryAnswer::Text:
            m_socket.writeDatagram("not a probe match", to, port);
            break;
        case DiscoveryAnswer::Nothing:
            break;
        case DiscoveryAnswer::Twice:
            m_socket.writeDatagram(probeMatch(datagram.data()), to, port);
            m_socket.writeDatagram(probeMatch(datagram.data()), to, port);
            break;
        }
    }
}
