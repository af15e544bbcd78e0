// A small HTTP/1.1 request reader for the responder: request line,
// headers, a body of Content-Length bytes; head and body bounded.
#ifndef ORQ_ONVIFHTTP_H
#define ORQ_ONVIFHTTP_H

#include <QByteArray>
#include <QMap>

namespace onvifhttp {

constexpr int maxHeadBytes = 16 * 1024;
constexpr int maxBodyBytes = 1024 * 1024;

struct Request {
    QByteArray method;
    QByteArray target;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

enum class Status { NeedMore, Complete, Bad };

// Takes one request off the front of buffer when it is whole.
Status take(QByteArray *buffer, Request *request);

// The action parameter of a SOAP 1.2 Content-Type, without its quotes.
QByteArray actionOf(const QByteArray &contentType);

QByteArray response(int status, const QByteArray &reason, const QByteArray &body,
                    const QByteArray &extraHeaders = QByteArray());

} // namespace onvifhttp

#endif
