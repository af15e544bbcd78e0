// An RTSP server as test equipment, on the GStreamer RTSP server library: it
// listens on 127.0.0.1 only (any free port), serves over TCP only, and runs
// on a GLib context and thread of its own, so a test may block on a client.
// Mounts: "/h264" (x264, zero latency) and "/mjpeg" carry index-stamped
// pictures (stampedpicture.h), 25 a second unless told otherwise. A camera
// with sound only is AudioOnlyPeer.
// Every member may be called from any thread.
#ifndef ORQ_RTSPEMULATOR_H
#define ORQ_RTSPEMULATOR_H

#include <QSize>
#include <QString>
#include <memory>

class RtspEmulator {
public:
    enum class Auth { None, Basic, Digest };

    RtspEmulator();
    ~RtspEmulator();
    RtspEmulator(const RtspEmulator &) = delete;
    RtspEmulator &operator=(const RtspEmulator &) = delete;

    // Before start: the credentials every mount asks for.
    void setCredentials(Auth auth, const QString &user, const QString &password);
    // Any time: the size of the next pictures (width and height even).
    void setPictureSize(QSize size);
    QSize pictureSize() const;
    // Before start: pictures per second (25). Tests speed up the stream's
    // analysis with more.
    void setPictureRate(int perSecond);

    bool start();
    void stop();
    quint16 port() const;
    // "rtsp://[user:password@]127.0.0.1:<port><mount>", the credentials
    // percent-encoded.
    QString url(const QString &mount, const QString &user = QString(), const QString &password = QString()) const;

    // Faults.
    void setStalled(bool stalled);
    void dropClients();
    void refuseConnections(int count);
    void stopListening();

    // What went on.
    int connections() const;
    // Index of the newest picture pushed; -1 before the first.
    qint64 lastIndex() const;
    // When a picture was pushed: std::chrono::steady_clock, ns since its
    // epoch; -1 when it is no longer known.
    qint64 pushTime(quint32 index) const;

    struct Private;

private:
    std::unique_ptr<Private> d;
};

#endif
