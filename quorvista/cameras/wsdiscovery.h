// WS-Discovery Probe messages, as one-line SOAP 1.2 text.
#ifndef QUORVISTA_WSDISCOVERY_H
#define QUORVISTA_WSDISCOVERY_H

#include <QByteArray>
#include <QString>

namespace wsdiscovery {

// A burst asks for these three types, in this order.
constexpr int probeTypes = 3;

// messageId: "uuid:" and a braced lower-case UUID.
QByteArray probe(int type, const QString &messageId);

// A fresh message identifier.
QString newMessageId();

} // namespace wsdiscovery

#endif
