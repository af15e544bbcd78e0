#include "onvif.h"

#include "onvifenvelope.h"
#include "onvifreply.h"
#include "onviftransport.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

using onvifenvelope::Operation;

namespace {

constexpr int nonceBytes = 22;

bool send(const QString &url, Operation operation, const QByteArray &message, int waitMs, const char *prefix,
          QByteArray *body)
{
    onviftransport::Post request;
    request.url = url;
    request.contentType = onvifenvelope::contentType(operation);
    request.message = message;
    request.waitMs = waitMs;
    request.debugPrefix = prefix;
    return onviftransport::post(request, body) && !body->isEmpty();
}

} // namespace

onvif::onvif(QObject *parent)
    : QObject(parent),
      clock([] { return QDateTime::currentDateTime(); }),
      random([] { return QRandomGenerator::system()->generate(); })
{
}

onvif::~onvif() = default;

void onvif::createNonce()
{
    // A camera that remembers nonces refuses a repeat, and a predictable
    // one weakens the digest: the system's generator, not qrand.
    nonce.clear();
    for (int i = 0; i < nonceBytes; ++i)
        nonce.append(char(random() & 0xff));
}

QString onvif::createdTimestamp()
{
    created = clock().addMSecs(clockOffsetMs).toUTC();
    createdText = created.toString(Qt::ISODate);
    return createdText;
}

QString onvif::passwordDigest(const QString &password)
{
    createNonce();
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(nonce);
    sha1.addData(createdTimestamp().toLocal8Bit());
    sha1.addData(password.toLocal8Bit());
    return QString::fromLatin1(sha1.result().toBase64());
}

QString onvif::nonceBase64() const
{
    return QString::fromLatin1(nonce.toBase64());
}

onvifenvelope::UsernameToken onvif::usernameToken(const QString &username, const QString &password)
{
    // One Created time per request: the text that is hashed is the one sent.
    const QString digest = passwordDigest(password);
    return {username, digest, nonceBase64(), createdText};
}

bool onvif::getSystemDateAndTime(QString url)
{
    QByteArray body;
    if (!send(url, Operation::GetSystemDateAndTime, onvifenvelope::getSystemDateAndTime(), waitMs,
              "errorReplyGetSystemDateTime:", &body))
        return false;
    const QDateTime camera = onvifreply::cameraTime(body);
    clockOffsetMs = camera.isValid() ? clock().msecsTo(camera) : 0;
    return true;
}

bool onvif::getProfiles(QString url, QString username, QString password)
{
    const QByteArray message = onvifenvelope::getProfiles(usernameToken(username, password));
    QByteArray body;
    if (!send(url, Operation::GetProfiles, message, waitMs, "errorReplyGetProfiles:", &body))
        return false;
    QString token;
    if (!onvifreply::firstProfileToken(body, &token))
        return false;
    profileToken = token;
    return true;
}

QString onvif::getStreamUri(QString url, QString username, QString password)
{
    const QByteArray message = onvifenvelope::getStreamUri(usernameToken(username, password), profileToken);
    QByteArray body;
    if (!send(url, Operation::GetStreamUri, message, waitMs, "errorReplyGetStreamUri:", &body))
        return QString();
    return onvifreply::firstUri(body);
}

bool onvif::getDeviceInformation(QString url, QString username, QString password, QString *manufacturer,
                                 QString *model, QString *firmwareVersion, QString *serialNumber,
                                 QString *hardwareId)
{
    QString *outputs[] = {manufacturer, model, firmwareVersion, serialNumber, hardwareId};
    for (QString *out : outputs) {
        if (out)
            *out = QString();
    }
    const QByteArray message = onvifenvelope::getDeviceInformation(usernameToken(username, password));
    QByteArray body;
    if (!send(url, Operation::GetDeviceInformation, message, waitMs, "errorReplyGetDeviceInformation:", &body))
        return false;
    const onvifreply::DeviceInformation info = onvifreply::deviceInformation(body);
    const QString values[] = {info.manufacturer, info.model, info.firmwareVersion, info.serialNumber,
                              info.hardwareId};
    for (int i = 0; i < 5; ++i) {
        if (outputs[i])
            *outputs[i] = values[i];
    }
    return true;
}
