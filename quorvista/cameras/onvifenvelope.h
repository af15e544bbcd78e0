// The four ONVIF requests as SOAP 1.2 text, byte for byte as cameras expect
// them: no declaration, no whitespace between tags, self-closing empty
// elements. Pure functions, so the exact bytes can be checked.
#ifndef QUORVISTA_ONVIFENVELOPE_H
#define QUORVISTA_ONVIFENVELOPE_H

#include <QByteArray>
#include <QString>

namespace onvifenvelope {

enum class Operation { GetSystemDateAndTime, GetProfiles, GetDeviceInformation, GetStreamUri };

// The WS-Security UsernameToken texts of one request.
struct UsernameToken {
    QString username;
    QString passwordDigest; // Base64 of SHA-1(nonce, Created, password)
    QString nonceBase64;
    QString created;        // the very text that was hashed
};

// "&", "<" and ">" only: quotes stay as they are in character data.
QString escapeText(const QString &text);

// The value of the Content-Type header, with the quoted action.
QByteArray contentType(Operation operation);

QByteArray getSystemDateAndTime();
QByteArray getProfiles(const UsernameToken &token);
QByteArray getDeviceInformation(const UsernameToken &token);
QByteArray getStreamUri(const UsernameToken &token, const QString &profileToken);

} // namespace onvifenvelope

#endif
