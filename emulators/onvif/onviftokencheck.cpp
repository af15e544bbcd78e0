/*
 * Reads the UsernameToken fields out of a SOAP body and judges them. parse only collects text;
 * check runs its tests in a fixed order and returns the reason of the first that fails, so a token
 * with several faults reports just one.
 */
#include "onviftokencheck.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace onviftokencheck {

Token parse(const QByteArray &body)
{
    Token token;
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        // False at an end tag too, not just at the end of the document, so the loop goes on. A
        // parse error makes atEnd() true, and what was read so far is returned.
        if (!reader.readNextStartElement())
            continue;
        const QStringRef name = reader.name();
        if (name == QLatin1String("UsernameToken")) {
            token.present = true;
        } else if (name == QLatin1String("Username")) {
            token.username = reader.readElementText();
        } else if (name == QLatin1String("Password")) {
            // Read before readElementText(), which moves the reader on to the end tag, where the
            // attributes are gone.
            token.passwordType = reader.attributes().value(QLatin1String("Type")).toString();
            token.password = reader.readElementText();
        } else if (name == QLatin1String("Nonce")) {
            token.nonce = reader.readElementText();
        } else if (name == QLatin1String("Created")) {
            token.created = reader.readElementText();
        }
    }
    return token;
}

QString check(const Token &token, const Credentials &credentials, const QDateTime &cameraUtc,
              QSet<QByteArray> *seen)
{
    if (!token.present)
        return QStringLiteral("no UsernameToken");
    if (!token.passwordType.endsWith(QLatin1String("#PasswordDigest")))
        return QStringLiteral("not a password digest");
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?Z$"));
    if (!form.match(token.created).hasMatch())
        return QStringLiteral("Created not in UTC ISO 8601 form");
    const QDateTime created = QDateTime::fromString(token.created, Qt::ISODateWithMs);
    // Early and late count alike: with the camera at 12:00:10, a Created of 12:00:05 passes and
    // 12:00:04 does not.
    if (!created.isValid() || qAbs(created.secsTo(cameraUtc)) > maxClockSkewSeconds)
        return QStringLiteral("Created too far from the camera clock");
    // The digest covers the decoded bytes, and seen holds them too.
    const QByteArray nonce = QByteArray::fromBase64(token.nonce.toLatin1());
    if (nonce.isEmpty())
        return QStringLiteral("no nonce");
    if (seen->contains(nonce))
        return QStringLiteral("nonce seen before");
    if (token.username != credentials.username)
        return QStringLiteral("unknown user");
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(nonce);
    // The text exactly as sent; writing the parsed time out anew could change its fraction and so
    // the digest.
    sha1.addData(token.created.toUtf8());
    sha1.addData(credentials.password.toUtf8());
    if (QString::fromLatin1(sha1.result().toBase64()) != token.password)
        return QStringLiteral("digest does not match");
    // Last, so a refused token does not use up its nonce.
    seen->insert(nonce);
    return QString();
}

} // namespace onviftokencheck
