/*
 * Builds the SOAP message of a WS-Discovery probe and the identifier that goes into it.
 * newMessageId makes a fresh identifier, which a caller can pass to probe; probe returns the bytes
 * and sends nothing itself.
 */
#include "wsdiscovery.h"

#include <QUuid>

namespace wsdiscovery {

QByteArray probe(int type, const QString &messageId)
{
    // Runs parallel to types below: the same index picks both, so a new probe type needs an entry
    // in each.
    static const char *const namespaces[probeTypes] = {"http://www.onvif.org/ver10/network/wsdl",
                                                       "http://www.onvif.org/ver10/network/wsdl",
                                                       "http://www.onvif.org/ver10/device/wsdl"};
    // The dp0 prefix must match the xmlns:dp0 declaration written into the envelope.
    static const char *const types[probeTypes] = {"dp0:NetworkVideoTransmitter", "dp0:NetworkVideoDisplay",
                                                  "dp0:Device"};
    // Checked before the arrays are indexed; a type out of range gives an empty message.
    if (type < 0 || type >= probeTypes)
        return QByteArray();
    const QByteArray addressing = "http://schemas.xmlsoap.org/ws/2004/08/addressing";
    const QByteArray discovery = "http://schemas.xmlsoap.org/ws/2005/04/discovery";
    return "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:a=\"" + addressing
        + "\"><s:Header><a:Action s:mustUnderstand=\"1\">" + discovery + "/Probe</a:Action><a:MessageID>"
        + messageId.toUtf8() + "</a:MessageID><a:ReplyTo><a:Address>" + addressing
        + "/role/anonymous</a:Address></a:ReplyTo><a:To s:mustUnderstand=\"1\">"
          "urn:schemas-xmlsoap-org:ws:2005:04:discovery</a:To></s:Header><s:Body><Probe xmlns=\""
        + discovery + "\"><d:Types xmlns:d=\"" + discovery + "\" xmlns:dp0=\"" + namespaces[type] + "\">"
        + types[type] + "</d:Types></Probe></s:Body></s:Envelope>";
}

QString newMessageId()
{
    // The braced form: the braces belong to the identifier cameras echo.
    return QStringLiteral("uuid:") + QUuid::createUuid().toString(QUuid::WithBraces).toLower();
}

} // namespace wsdiscovery
