/*
 * Keeps the test's settings, the request log and the nonces already used behind one mutex. Setters
 * and getters lock it for a single copy in or out, so callers never hold a reference into the
 * guarded data. The mutex is not recursive: a method that holds it must use the fields directly,
 * as checkToken does, since calling a getter there would deadlock.
 */
#include "onvifstate.h"

#include <QDateTime>
#include <QMutexLocker>

OnvifOperation OnvifState::operationOf(const QByteArray &action)
{
    // The whole action must match, case included; an empty one, as from a request without an
    // action parameter, ends as Unknown.
    if (action == "http://www.onvif.org/ver10/device/wsdl/GetSystemDateAndTime")
        return OnvifOperation::GetSystemDateAndTime;
    if (action == "http://www.onvif.org/ver10/device/wsdl/GetDeviceInformation")
        return OnvifOperation::GetDeviceInformation;
    if (action == "http://www.onvif.org/ver10/media/wsdl/GetProfiles")
        return OnvifOperation::GetProfiles;
    if (action == "http://www.onvif.org/ver10/media/wsdl/GetStreamUri")
        return OnvifOperation::GetStreamUri;
    return OnvifOperation::Unknown;
}

void OnvifState::setCredentials(const QString &username, const QString &password)
{
    QMutexLocker lock(&m_mutex);
    m_credentials = {username, password};
}

onviftokencheck::Credentials OnvifState::credentials() const
{
    QMutexLocker lock(&m_mutex);
    return m_credentials;
}

void OnvifState::setClockOffsetMs(qint64 offset)
{
    QMutexLocker lock(&m_mutex);
    m_clockOffsetMs = offset;
}

qint64 OnvifState::clockOffsetMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_clockOffsetMs;
}

void OnvifState::setFault(OnvifOperation operation, OnvifFault fault)
{
    QMutexLocker lock(&m_mutex);
    // Replaces the operation's earlier fault. It holds for every later request until set again,
    // with None to end it.
    m_faults.insert(int(operation), fault);
}

OnvifFault OnvifState::fault(OnvifOperation operation) const
{
    QMutexLocker lock(&m_mutex);
    return m_faults.value(int(operation), OnvifFault::None);
}

void OnvifState::setStreamUri(const QString &uri)
{
    QMutexLocker lock(&m_mutex);
    m_streamUri = uri;
}

QString OnvifState::streamUri() const
{
    QMutexLocker lock(&m_mutex);
    return m_streamUri;
}

void OnvifState::setDevice(const onvifcanned::Device &device)
{
    QMutexLocker lock(&m_mutex);
    m_device = device;
}

onvifcanned::Device OnvifState::device() const
{
    QMutexLocker lock(&m_mutex);
    return m_device;
}

QString OnvifState::checkToken(const onviftokencheck::Token &token)
{
    // Held over the whole check, so looking up the nonce and adding it are one step. The set is
    // not emptied by new credentials.
    QMutexLocker lock(&m_mutex);
    const QDateTime camera = QDateTime::currentDateTimeUtc().addMSecs(m_clockOffsetMs);
    return onviftokencheck::check(token, m_credentials, camera, &m_seenNonces);
}

void OnvifState::log(const OnvifLoggedRequest &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}

QList<OnvifLoggedRequest> OnvifState::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void OnvifState::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}
