// What the test sets on the ONVIF responder and what it logged; guarded,
// since the responder's thread reads it while the test changes it.
#ifndef ORQ_ONVIFSTATE_H
#define ORQ_ONVIFSTATE_H

#include "onvifcanned.h"
#include "onviftokencheck.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

enum class OnvifOperation { GetSystemDateAndTime, GetProfiles, GetDeviceInformation, GetStreamUri, Unknown };

// Scripted per operation.
enum class OnvifFault {
    None,
    Unauthorized,       // 401 with a challenge
    ServerFault,        // 500 with a SOAP fault
    CloseConnection,    // the request is read, then the connection dropped
    Silence,            // the request is read, nothing is answered
    PartialThenStall,   // the head and half the body, then nothing
    OversizeBody,       // a 5 MiB body
    EmptyBody,          // 200 with no body
    OtherClockPrefix,   // clock elements under "sch:" in place of "tt:"
    TwoProfiles,
    NoProfile,
    MissingHardwareId,
    DuplicatedElements, // each device field twice
    DeepNesting,        // 100,000 nested elements
    DeepNestingBehindEntity, // the same behind an undeclared entity
};

struct OnvifLoggedRequest {
    OnvifOperation operation = OnvifOperation::Unknown;
    QByteArray target;
    QByteArray contentType;
    QByteArray body;
    onviftokencheck::Token token;
    QString refusal; // why the token was refused; empty when accepted or none needed
};

class OnvifState
{
public:
    static OnvifOperation operationOf(const QByteArray &action);

    void setCredentials(const QString &username, const QString &password);
    onviftokencheck::Credentials credentials() const;
    void setClockOffsetMs(qint64 offset);
    qint64 clockOffsetMs() const;
    void setFault(OnvifOperation operation, OnvifFault fault);
    OnvifFault fault(OnvifOperation operation) const;
    void setStreamUri(const QString &uri);
    QString streamUri() const;
    void setDevice(const onvifcanned::Device &device);
    onvifcanned::Device device() const;

    // Checks a token against the credentials and the nonces seen so far.
    QString checkToken(const onviftokencheck::Token &token);

    void log(const OnvifLoggedRequest &request);
    QList<OnvifLoggedRequest> requests() const;
    void clearRequests();

private:
    mutable QMutex m_mutex;
    onviftokencheck::Credentials m_credentials;
    qint64 m_clockOffsetMs = 0;
    QHash<int, OnvifFault> m_faults;
    QString m_streamUri = QStringLiteral("rtsp://127.0.0.1:8554/live");
    onvifcanned::Device m_device;
    QSet<QByteArray> m_seenNonces;
    QList<OnvifLoggedRequest> m_requests;
};

#endif
