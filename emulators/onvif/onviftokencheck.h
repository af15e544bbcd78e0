// Checks a WS-Security UsernameToken the way a strict camera does: the
// digest recomputed from its own credentials, the form of Created and its
// distance from the camera's clock, and nonces never seen before.
#ifndef ORQ_ONVIFTOKENCHECK_H
#define ORQ_ONVIFTOKENCHECK_H

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>

namespace onviftokencheck {

struct Token {
    bool present = false;
    QString username;
    QString password;     // the digest text as sent
    QString passwordType; // the Type attribute
    QString nonce;        // Base64 text as sent
    QString created;
};

struct Credentials {
    QString username;
    QString password;
};

constexpr int maxClockSkewSeconds = 5;

Token parse(const QByteArray &body);

// Empty when the token is accepted, else why it is refused. An accepted
// nonce is added to seen.
QString check(const Token &token, const Credentials &credentials, const QDateTime &cameraUtc,
              QSet<QByteArray> *seen);

} // namespace onviftokencheck

#endif
