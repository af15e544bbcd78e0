/*
 * Cuts requests out of a growing receive buffer and builds the replies. The caller appends what
 * arrives and calls take again: NeedMore and Bad leave buffer and request untouched, and Complete
 * fills request and removes its bytes from the front. actionOf then reads the SOAP action from the
 * stored content-type header.
 */
#include "onvifhttp.h"

#include <QList>

namespace onvifhttp {

Status take(QByteArray *buffer, Request *request)
{
    const int headEnd = buffer->indexOf("\r\n\r\n");
    if (headEnd < 0)
        return buffer->size() > maxHeadBytes ? Status::Bad : Status::NeedMore;
    if (headEnd > maxHeadBytes)
        return Status::Bad;
    const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3 || !first.at(2).startsWith("HTTP/1."))
        return Status::Bad;
    Request r;
    r.method = first.at(0);
    r.target = first.at(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon <= 0)
            return Status::Bad;
        // Trimming drops the \r that splitting at \n left behind. Of a repeated header the last
        // one counts.
        r.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    bool ok = true;
    const QByteArray lengthText = r.headers.value("content-length", "0");
    const qlonglong length = lengthText.toLongLong(&ok);
    if (!ok || length < 0 || length > maxBodyBytes)
        return Status::Bad;
    const int bodyStart = headEnd + 4;
    // With headEnd 100 the body starts at 104, so a Content-Length of 20 needs 124 bytes in the
    // buffer.
    if (buffer->size() - bodyStart < length)
        return Status::NeedMore;
    r.body = buffer->mid(bodyStart, int(length));
    buffer->remove(0, bodyStart + int(length));
    *request = r;
    return Status::Complete;
}

QByteArray actionOf(const QByteArray &contentType)
{
    for (const QByteArray &part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (!p.toLower().startsWith("action="))
            continue;
        QByteArray value = p.mid(7).trimmed();
        // A lone quote is both start and end, hence the size test.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QByteArray();
}

QByteArray response(int status, const QByteArray &reason, const QByteArray &body, const QByteArray &extraHeaders)
{
    // Lines in extraHeaders must bring their own \r\n, since what follows them is the blank line
    // that ends the head.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

} // namespace onvifhttp
