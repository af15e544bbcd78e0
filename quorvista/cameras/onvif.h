// A small blocking client for four ONVIF operations over SOAP 1.2: the
// camera clock, the first media profile, its stream address and the device
// information. Each call waits for its reply in a nested event loop.
// The password is an argument of each call, never kept; only its digest
// leaves the process.
#ifndef QUORVISTA_ONVIF_H
#define QUORVISTA_ONVIF_H

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

#include "onvifenvelope.h"

class onvif : public QObject
{
    Q_OBJECT
public:
    explicit onvif(QObject *parent = nullptr);
    ~onvif() override;

    bool getSystemDateAndTime(QString url);
    bool getProfiles(QString url, QString username, QString password);
    QString getStreamUri(QString url, QString username, QString password);
    bool getDeviceInformation(QString url, QString username, QString password, QString *manufacturer,
                              QString *model, QString *firmwareVersion, QString *serialNumber,
                              QString *hardwareId);

    qint64 clockOffsetMs = 0;   // camera clock minus local clock
    QByteArray nonce;           // of the last authenticated request
    QString profileToken;       // of the camera's first media profile
    QDateTime created;          // Created time (UTC) of the last authenticated request

    // How long each call waits for its reply.
    int waitMs = 5000;
    // Golden tests fix the clock and the random source.
    std::function<QDateTime()> clock;
    std::function<quint32()> random;

private:
    void createNonce();
    QString createdTimestamp();
    QString passwordDigest(const QString &password);
    QString nonceBase64() const;
    onvifenvelope::UsernameToken usernameToken(const QString &username, const QString &password);

    QString createdText; // the Created text of the last authenticated request
};

#endif
