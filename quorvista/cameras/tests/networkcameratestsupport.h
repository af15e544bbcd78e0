// Worker and pane tests: streams made by the worker's factory with short
// limits, counted as they come and go; the camera list answered.
#ifndef CAMERAS_NETWORKCAMERATESTSUPPORT_H
#define CAMERAS_NETWORKCAMERATESTSUPPORT_H

#include "dialogtestsupport.h"
#include "ffmpegnetworkcamera.h"
#include "networkcamera.h"
#include "rtsptestsupport.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QTcpServer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace networkcameratest {

struct StreamCount {
    std::atomic<int> created {0};
    std::atomic<int> deleted {0};
};

// Installs a factory of short-limit streams; `adjust` changes them further.
inline std::shared_ptr<StreamCount> countStreams(networkCamera &worker,
                                                 std::function<void(ffmpegNetworkCamera &)> adjust = {})
{
    auto count = std::make_shared<StreamCount>();
    worker.streamFactory = [count, adjust] {
        auto *stream = new ffmpegNetworkCamera();
        rtsptest::shortenLimits(*stream);
        if (adjust)
            adjust(*stream);
        ++count->created;
        QObject::connect(stream, &QObject::destroyed, [count] { ++count->deleted; });
        return stream;
    };
    return count;
}

// A port that nothing listens on.
inline quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

inline bool waitFor(const std::function<bool()> &done, int ms = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Connects as a user would retry: now and then FFmpeg's analysis of a
// loopback stream ends before it knows the picture size (see rtsptest::open).
inline bool connect(networkCamera &worker, const QString &url)
{
    return worker.slotInitNetworkStream(url) || worker.slotInitNetworkStream(url);
}

// The private slot that the pane and the recorder call directly.
inline void encode(networkCamera &worker)
{
    QMetaObject::invokeMethod(&worker, "slotEncode", Qt::DirectConnection);
}

// The camera list answered: the row chosen and Connect pressed.
inline std::function<int(QDialog &)> connectRow(int row)
{
    return [row](QDialog &d) {
        d.findChild<QListWidget *>(QStringLiteral("listWidgetDeviceList"))->setCurrentRow(row);
        return dialogtest::click(d, "pushButtonConnect");
    };
}

} // namespace networkcameratest

#endif
