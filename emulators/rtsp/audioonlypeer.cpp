/*
 * Plays a sound-only RTSP camera over plain sockets. listen() opens the port and starts one thread
 * that accepts a client, serves it until it leaves, then accepts the next. serve() cuts the byte
 * stream into requests and answer() makes the text of each reply. The destructor ends the thread
 * through the shared descriptors: it shuts the sockets down, waits, and closes the listening one
 * last.
 */
#include "audioonlypeer.h"

#include "loopbacksocket.h"

#include <QByteArray>
#include <QThread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray header(const QByteArray &request, const QByteArray &name)
{
    // Splitting at '\n' leaves the '\r' on each line, which trimmed() removes: "CSeq: 2\r" gives
    // "2". An absent header gives an empty value.
    for (const QByteArray &line : request.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    return QByteArray();
}

QByteArray answer(const QByteArray &request, const QByteArray &url, std::atomic<int> &describes)
{
    const QByteArray sequence = "CSeq: " + header(request, "CSeq") + "\r\n";
    if (request.startsWith("OPTIONS"))
        return "RTSP/1.0 200 OK\r\n" + sequence + "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN\r\n\r\n";
    if (request.startsWith("DESCRIBE")) {
        ++describes;
        const QByteArray sdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=audio only\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
                               "m=audio 0 RTP/AVP 96\r\na=rtpmap:96 L16/8000/1\r\na=control:stream=0\r\n";
        return "RTSP/1.0 200 OK\r\n" + sequence + "Content-Base: " + url + "/\r\nContent-Type: application/sdp\r\n"
               + "Content-Length: " + QByteArray::number(sdp.size()) + "\r\n\r\n" + sdp;
    }
    // SETUP ends up here, so a client gets no further than DESCRIBE.
    return "RTSP/1.0 455 Method Not Valid in This State\r\n" + sequence + "\r\n";
}

} // namespace

AudioOnlyPeer::~AudioOnlyPeer()
{
    if (m_socket < 0)
        return;
    // Both ends of the blocking calls go: the thread returns.
    ::shutdown(m_socket, SHUT_RDWR);
    // With -1 left in m_client, the thread closes its client and ends once serve() returns,
    // instead of accepting again.
    const int client = m_client.exchange(-1);
    if (client >= 0)
        ::shutdown(client, SHUT_RDWR);
    m_thread->wait();
    delete m_thread;
    ::close(m_socket);
}

bool AudioOnlyPeer::listen()
{
    if (m_socket >= 0)
        return true;
    m_socket = listenOnLoopback(&m_port, 4);
    if (m_socket < 0)
        return false;
    m_thread = QThread::create([this] {
        for (;;) {
            const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            m_client = client;
            serve(client);
            if (m_client.exchange(-1) < 0) {
                ::close(client);
                return;
            }
            ::close(client);
        }
    });
    m_thread->start();
    return true;
}

QString AudioOnlyPeer::url() const
{
    return QStringLiteral("rtsp://127.0.0.1:%1/audio").arg(m_port);
}

void AudioOnlyPeer::serve(int client)
{
    QByteArray pending;
    char buffer[2048];
    for (;;) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        pending.append(buffer, int(got));
        int end;
        // TCP may bring half a request or several at once: whatever follows the last blank line
        // stays in pending for the next recv().
        while ((end = pending.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray request = pending.left(end + 4);
            pending.remove(0, end + 4);
            const QByteArray reply = answer(request, url().toLatin1(), m_describes);
            // Without MSG_NOSIGNAL, a client that has hung up would end the whole process with
            // SIGPIPE.
            if (::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL) != reply.size())
                return;
        }
    }
}
