#include "onviftransport.h"

#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace onviftransport {

bool post(const Post &request, QByteArray *body)
{
    body->clear();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QNetworkAccessManager manager;
    QObject::connect(&manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);

    QNetworkRequest networkRequest(QUrl(request.url, QUrl::TolerantMode));
    networkRequest.setRawHeader("Content-Type", request.contentType);
    // A 3xx is read as it is: never followed, so the digest goes to no other host.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    timer.start(request.waitMs);
    QNetworkReply *reply = manager.post(networkRequest, request.message);

    // The body is gathered as it arrives, so its bound holds before the
    // reply has finished.
    bool tooLong = false;
    QObject::connect(reply, &QIODevice::readyRead, &loop, [&] {
        if (tooLong)
            return;
        const QByteArray chunk = reply->readAll();
        if (body->size() + qint64(chunk.size()) > maxReplyBytes) {
            tooLong = true;
            body->clear();
            loop.quit();
            return;
        }
        body->append(chunk);
    });

    if (!reply->isFinished())
        loop.exec();
    const bool timedOut = !timer.isActive() && !reply->isFinished() && !tooLong;
    timer.stop();

    const auto oversize = [&] {
        reply->abort();
        body->clear();
        qDebug() << request.debugPrefix << "reply larger than" << maxReplyBytes << "bytes";
        return false;
    };
    if (tooLong)
        return oversize();
    // Decided before the error code: abort() reports OperationCanceledError.
    if (timedOut) {
        reply->abort();
        body->clear();
        return false;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << request.debugPrefix << reply->errorString() << "error: " << reply->error();
        body->clear();
        return false;
    }
    body->append(reply->readAll());
    if (body->size() > maxReplyBytes)
        return oversize();
    return true;
}

} // namespace onviftransport
