/*
 * Accepts loopback connections and gathers the bytes of each socket in m_buffers until
 * onvifhttp::take finds a whole request. answer then logs it, applies the fault scripted for its
 * operation and sends a canned reply, whose body comes from replyBody. An entry in m_buffers marks
 * a connection as live: it is made on accept and goes on disconnect or close. Settings are read
 * through OnvifState at each request, so a change made by the test counts from the next request
 * on.
 */
#include "onvifserver.h"

#include "onvifcanned.h"
#include "onvifhttp.h"
#include "onvifstate.h"

#include <QDateTime>
#include <QHostAddress>
#include <QTcpSocket>

namespace {

constexpr int nestedDepth = 100000;
constexpr int oversizeBytes = 5 * 1024 * 1024;

void sendAndClose(QTcpSocket *socket, const QByteArray &bytes)
{
    socket->write(bytes);
    socket->disconnectFromHost(); // after the bytes are written
}

} // namespace

OnvifServer::OnvifServer(OnvifState &state) : m_state(state), m_server(this)
{
    connect(&m_server, &QTcpServer::newConnection, this, &OnvifServer::onNewConnection);
}

// Closes first, because a QTcpServer that is already listening refuses to listen again. On success
// error is set to an empty string.
bool OnvifServer::listen(quint16 port, QString *error)
{
    m_server.close();
    const bool ok = m_server.listen(QHostAddress(QHostAddress::LocalHost), port);
    *error = ok ? QString() : m_server.errorString();
    return ok;
}

void OnvifServer::close()
{
    m_server.close();
    // Works on a copy of the keys: abort() emits disconnected at once, and that handler removes
    // the entry from m_buffers in the middle of the loop.
    const auto sockets = m_buffers.keys();
    for (QTcpSocket *socket : sockets) {
        socket->abort();
        socket->deleteLater();
    }
    m_buffers.clear();
}

void OnvifServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void OnvifServer::onReadyRead(QTcpSocket *socket)
{
    // Without this check the operator[] below would make a new entry for a socket that was already
    // dropped.
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    onvifhttp::Request request;
    switch (onvifhttp::take(&buffer, &request)) {
    case onvifhttp::Status::NeedMore:
        return;
    case onvifhttp::Status::Bad:
        sendAndClose(socket, onvifhttp::response(400, "Bad Request", QByteArray()));
        return;
    case onvifhttp::Status::Complete:
        // answer may abort the socket, which removes the entry that buffer refers to, so buffer
        // must not be touched after this call.
        answer(socket, request);
        return;
    }
}

// The order decides which reply wins: wrong method, unknown action, scripted connection or status
// fault, refused token, then the normal or altered body.
void OnvifServer::answer(QTcpSocket *socket, const onvifhttp::Request &request)
{
    OnvifLoggedRequest logged;
    logged.target = request.target;
    logged.contentType = request.headers.value("content-type");
    logged.body = request.body;
    logged.operation = OnvifState::operationOf(onvifhttp::actionOf(logged.contentType));
    const OnvifFault fault = m_state.fault(logged.operation);
    // The clock is answered without a token, since a client may need the camera's time before it
    // can write an acceptable Created.
    if (logged.operation != OnvifOperation::GetSystemDateAndTime && logged.operation != OnvifOperation::Unknown) {
        logged.token = onviftokencheck::parse(request.body);
        // Called once per request, because an accepted nonce is remembered and a second check of
        // the same token would refuse it.
        logged.refusal = m_state.checkToken(logged.token);
    }
    // Logged before any reply is sent, so a test that has its answer also finds the request in the
    // log, refused ones included.
    m_state.log(logged);

    if (request.method != "POST") {
        sendAndClose(socket, onvifhttp::response(405, "Method Not Allowed", QByteArray()));
        return;
    }
    if (logged.operation == OnvifOperation::Unknown) {
        sendAndClose(socket, onvifhttp::response(
                                 400, "Bad Request",
                                 onvifcanned::soapFault(QStringLiteral("env:Sender"),
                                                        QStringLiteral("ter:ActionNotSupported"),
                                                        QStringLiteral("unknown action"))));
        return;
    }
    switch (fault) {
    case OnvifFault::Unauthorized:
        sendAndClose(socket, onvifhttp::response(401, "Unauthorized", "not authorized",
                                                 "WWW-Authenticate: Digest realm=\"onvif\", nonce=\"1\"\r\n"));
        return;
    case OnvifFault::ServerFault:
        sendAndClose(socket, onvifhttp::response(500, "Internal Server Error",
                                                 onvifcanned::soapFault(QStringLiteral("env:Receiver"),
                                                                        QStringLiteral("ter:Action"),
                                                                        QStringLiteral("scripted failure"))));
        return;
    case OnvifFault::CloseConnection:
        socket->abort();
        return;
    case OnvifFault::Silence:
        // The socket stays open and keeps its buffer until the client leaves or close() is called.
        return;
    default:
        // The other faults alter the reply body, so they show only when the token is accepted or
        // none is needed.
        break;
    }
    if (!logged.refusal.isEmpty()) {
        sendAndClose(socket, onvifhttp::response(
                                 400, "Bad Request",
                                 onvifcanned::soapFault(QStringLiteral("env:Sender"),
                                                        QStringLiteral("ter:NotAuthorized"), logged.refusal)));
        return;
    }
    const QByteArray body = replyBody(logged.operation, fault);
    const QByteArray whole = onvifhttp::response(200, "OK", body);
    if (fault == OnvifFault::PartialThenStall) {
        // For a body of 1001 bytes this sends the head and 501 bytes, while Content-Length still
        // says 1001, so the client goes on waiting.
        socket->write(whole.left(whole.size() - body.size() / 2));
        return;
    }
    sendAndClose(socket, whole);
}

QByteArray OnvifServer::replyBody(OnvifOperation operation, OnvifFault fault) const
{
    // These faults replace the body whatever the operation. The ones tested further down work only
    // in their own operation: TwoProfiles set for GetStreamUri changes nothing.
    switch (fault) {
    case OnvifFault::EmptyBody:
        return QByteArray();
    case OnvifFault::OversizeBody:
        return QByteArray(oversizeBytes, 'x');
    case OnvifFault::DeepNesting:
        return onvifcanned::deeplyNested(nestedDepth);
    case OnvifFault::DeepNestingBehindEntity:
        return onvifcanned::deeplyNested(nestedDepth, true);
    default:
        break;
    }
    switch (operation) {
    case OnvifOperation::GetSystemDateAndTime: {
        // The same sum as in OnvifState::checkToken, so a client that follows this clock stays
        // within the allowed skew. An offset of 60000 reports a time one minute ahead.
        const QDateTime camera = QDateTime::currentDateTimeUtc().addMSecs(m_state.clockOffsetMs());
        return onvifcanned::systemDateAndTime(
            camera, fault == OnvifFault::OtherClockPrefix ? QStringLiteral("sch") : QStringLiteral("tt"));
    }
    case OnvifOperation::GetProfiles:
        if (fault == OnvifFault::NoProfile)
            return onvifcanned::profiles({});
        if (fault == OnvifFault::TwoProfiles)
            return onvifcanned::profiles({QStringLiteral("first_profile"), QStringLiteral("second_profile")});
        return onvifcanned::profiles({QStringLiteral("MainProfile")});
    case OnvifOperation::GetStreamUri:
        return onvifcanned::streamUri(m_state.streamUri());
    case OnvifOperation::GetDeviceInformation: {
        onvifcanned::Device device = m_state.device();
        // device is a copy, so the state keeps its hardwareId; the emptied field is left out of
        // the reply.
        if (fault == OnvifFault::MissingHardwareId)
            device.hardwareId.clear();
        return onvifcanned::deviceInformation(device, fault == OnvifFault::DuplicatedElements);
    }
    case OnvifOperation::Unknown:
        break;
    }
    return QByteArray();
}
