// One blocking SOAP POST: its own network access manager, timer and nested
// event loop, gone when the call returns.
#ifndef QUORVISTA_ONVIFTRANSPORT_H
#define QUORVISTA_ONVIFTRANSPORT_H

#include <QByteArray>
#include <QString>

namespace onviftransport {

// Real replies are a few kilobytes; a peer must not make us allocate freely.
constexpr qint64 maxReplyBytes = 4 * 1024 * 1024;

struct Post {
    QString url;
    QByteArray contentType;
    QByteArray message;
    int waitMs = 5000;
    const char *debugPrefix = ""; // starts the debug line of a failure
};

// True with the whole body (possibly empty) of a reply without error. A
// network or HTTP error writes a debug line and leaves the body unread; a
// reply over the bound is aborted with a debug line; a peer that does not
// finish within the wait is aborted silently.
bool post(const Post &request, QByteArray *body);

} // namespace onviftransport

#endif
