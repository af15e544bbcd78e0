#include "onvifenvelope.h"

namespace onvifenvelope {

namespace {

const QString soapEnvelopeNs = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString xsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString xsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString wssBase = QStringLiteral("http://docs.oasis-open.org/wss/2004/01/");
const QString secextNs = wssBase + QStringLiteral("oasis-200401-wss-wssecurity-secext-1.0.xsd");
const QString utilityNs = wssBase + QStringLiteral("oasis-200401-wss-wssecurity-utility-1.0.xsd");
const QString passwordDigestType = wssBase + QStringLiteral("oasis-200401-wss-username-token-profile-1.0#PasswordDigest");
const QString base64BinaryType = wssBase + QStringLiteral("oasis-200401-wss-soap-message-security-1.0#Base64Binary");
const QString deviceNs = QStringLiteral("http://www.onvif.org/ver10/device/wsdl");
const QString mediaNs = QStringLiteral("http://www.onvif.org/ver10/media/wsdl");
const QString schemaNs = QStringLiteral("http://www.onvif.org/ver10/schema");

QString envelopeStart()
{
    return QStringLiteral("<s:Envelope xmlns:s=\"") + soapEnvelopeNs + QStringLiteral("\">");
}

QString body(const QString &request)
{
    return QStringLiteral("<s:Body xmlns:xsi=\"") + xsiNs + QStringLiteral("\" xmlns:xsd=\"") + xsdNs
        + QStringLiteral("\">") + request + QStringLiteral("</s:Body></s:Envelope>");
}

QString header(const UsernameToken &token)
{
    return QStringLiteral("<s:Header><Security s:mustUnderstand=\"1\" xmlns=\"") + secextNs
        + QStringLiteral("\"><UsernameToken><Username>") + escapeText(token.username)
        + QStringLiteral("</Username><Password Type=\"") + passwordDigestType + QStringLiteral("\">")
        + token.passwordDigest + QStringLiteral("</Password><Nonce EncodingType=\"") + base64BinaryType
        + QStringLiteral("\">") + token.nonceBase64 + QStringLiteral("</Nonce><Created xmlns=\"") + utilityNs
        + QStringLiteral("\">") + token.created
        + QStringLiteral("</Created></UsernameToken></Security></s:Header>");
}

QByteArray authenticated(const UsernameToken &token, const QString &request)
{
    return (envelopeStart() + header(token) + body(request)).toUtf8();
}

QString emptyElement(const char *name, const QString &ns)
{
    return QLatin1Char('<') + QLatin1String(name) + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\"/>");
}

} // namespace

QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QByteArray contentType(Operation operation)
{
    // Cameras have been seen to compare these texts as they are, so the
    // charset keeps its case per operation.
    const char *upper = "application/soap+xml; charset=UTF-8; action=\"";
    const char *lower = "application/soap+xml; charset=utf-8; action=\"";
    switch (operation) {
    case Operation::GetSystemDateAndTime:
        return upper + deviceNs.toUtf8() + "/GetSystemDateAndTime\"";
    case Operation::GetProfiles:
        return upper + mediaNs.toUtf8() + "/GetProfiles\"";
    case Operation::GetDeviceInformation:
        return lower + deviceNs.toUtf8() + "/GetDeviceInformation\"";
    case Operation::GetStreamUri:
        return lower + mediaNs.toUtf8() + "/GetStreamUri\"";
    }
    return QByteArray();
}

QByteArray getSystemDateAndTime()
{
    return (envelopeStart() + body(emptyElement("GetSystemDateAndTime", deviceNs))).toUtf8();
}

QByteArray getProfiles(const UsernameToken &token)
{
    return authenticated(token, emptyElement("GetProfiles", mediaNs));
}

QByteArray getDeviceInformation(const UsernameToken &token)
{
    return authenticated(token, emptyElement("GetDeviceInformation", deviceNs));
}

QByteArray getStreamUri(const UsernameToken &token, const QString &profileToken)
{
    const QString request = QStringLiteral("<GetStreamUri xmlns=\"") + mediaNs
        + QStringLiteral("\"><StreamSetup><Stream xmlns=\"") + schemaNs
        + QStringLiteral("\">RTP-Unicast</Stream><Transport xmlns=\"") + schemaNs
        + QStringLiteral("\"><Protocol>RTSP</Protocol></Transport></StreamSetup><ProfileToken>")
        + escapeText(profileToken) + QStringLiteral("</ProfileToken></GetStreamUri>");
    return authenticated(token, request);
}

} // namespace onvifenvelope
