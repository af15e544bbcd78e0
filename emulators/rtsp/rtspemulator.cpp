/*
 * Serves live test pictures over RTSP from a GLib main loop on its own thread. start() builds the
 * server, the listening watch and a push timer on one private context; each media a client opens
 * hands its appsrc to addSource(), and push() sends one stamped picture to all of them per tick.
 * Work on the server's objects from outside goes through onThread(), while the mutex and the
 * atomics carry settings and results between threads. stop() takes all this down in reverse, after
 * which start() may be called again.
 */
#include "rtspemulator.h"

#include "stampedpicture.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QThread>
#include <QUrl>
#include <QVector>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include <gst/app/gstappsrc.h>
#include <sys/socket.h>

#include <gio/gio.h>
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

namespace {

// The last 1024 push times are kept, about 41 seconds at 25 pictures a second.
constexpr int pushLogSize = 1024;
// Ties the token made in start() to the permissions given in makeFactory(): both must use the same
// string.
const char *const role = "camera-user";

// addSource() finds the source by the name "src", and the server library finds the payloader by
// "pay0". The leaky queue of four drops old pictures when a client is slow, so push() does not
// wait for it. A key picture comes at least every 10 pictures, 0.4 seconds at 25 a second.
const char *const h264Launch =
    "( appsrc name=src is-live=true format=time do-timestamp=true leaky-type=downstream max-buffers=4"
    " ! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=10 pass=quant quantizer=20 threads=1"
    " ! rtph264pay name=pay0 pt=96 config-interval=-1 )";
// The JPEG payloader takes 4:2:0 pictures only, so the encoder is fed I420.
const char *const mjpegLaunch =
    "( appsrc name=src is-live=true format=time do-timestamp=true leaky-type=downstream max-buffers=4"
    " ! jpegenc quality=85 ! rtpjpegpay name=pay0 pt=26 )";

GstCaps *pictureCaps(QSize size, int rate)
{
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "I420", "width", G_TYPE_INT, size.width(),
                               "height", G_TYPE_INT, size.height(), "framerate", GST_TYPE_FRACTION, rate, 1, nullptr);
}

} // namespace

struct RtspEmulator::Private {
    struct Source {
        // Holds a reference, given back when a push fails or in removeSources().
        GstAppSrc *appsrc;
        // The size last announced in the caps of this stream; push() compares it to see a change.
        QSize size;
    };

    // Runs f on the server's thread and waits for it.
    void onThread(std::function<void()> f);
    void addSource(GstElement *element);
    void push();
    void removeSources();

    GMainContext *context = nullptr;
    GMainLoop *loop = nullptr;
    GstRTSPServer *server = nullptr;
    GSocket *listenSocket = nullptr;
    GSource *listenSource = nullptr;
    GSource *pushSource = nullptr;
    QThread *thread = nullptr;
    quint16 port = 0;

    Auth auth = Auth::None;
    QString user;
    QString password;

    // Held for size, sources, pushLog and newest, which the timer on the server's thread and the
    // callers' threads both use.
    mutable QMutex mutex;
    QSize size = QSize(640, 480);
    int rate = 25;
    QList<Source> sources;
    // A ring: the time of picture i is in slot i % pushLogSize.
    QVector<qint64> pushLog = QVector<qint64>(pushLogSize, -1);
    qint64 newest = -1;

    std::atomic<bool> stalled {false};
    std::atomic<int> refuse {0};
    std::atomic<int> connections {0};
};

// The call lives on the caller's stack, which holds only because acquire() waits until f has run.
// The loop must be running or about to run, or the wait never ends. From the server's own thread
// GLib runs f directly, so that case does not lock up.
void RtspEmulator::Private::onThread(std::function<void()> f)
{
    struct Call {
        std::function<void()> f;
        QSemaphore done;
    } call;
    call.f = std::move(f);
    g_main_context_invoke(context, [](gpointer data) -> gboolean {
        auto *c = static_cast<Call *>(data);
        c->f();
        c->done.release();
        return G_SOURCE_REMOVE;
    }, &call);
    call.done.acquire();
}

void RtspEmulator::Private::addSource(GstElement *element)
{
    // The lookup returns a new reference, which passes into sources.
    GstElement *src = gst_bin_get_by_name_recurse_up(GST_BIN(element), "src");
    if (!src)
        return;
    QMutexLocker lock(&mutex);
    GstCaps *caps = pictureCaps(size, rate);
    gst_app_src_set_caps(GST_APP_SRC(src), caps);
    gst_caps_unref(caps);
    sources.append({GST_APP_SRC(src), size});
}

// One picture to every open stream; a stream that refuses it has ended.
void RtspEmulator::Private::push()
{
    // The timer keeps ticking and clients stay connected, but no index is used up: the pictures go
    // on without a gap afterwards.
    if (stalled)
        return;
    QMutexLocker lock(&mutex);
    const quint32 index = quint32(newest + 1);
    const QByteArray picture = stampedpicture::makeI420(size, index);
    GstBuffer *buffer = gst_buffer_new_memdup(picture.constData(), gsize(picture.size()));
    // Noted before the push, so that the time cannot lie after the picture's arrival at a client.
    pushLog[int(index % pushLogSize)] = qint64(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    newest = index;
    // Backwards, because removeAt() shifts only the entries already visited.
    for (int i = sources.size() - 1; i >= 0; --i) {
        Source &source = sources[i];
        // The new caps must come before the first buffer of the new size, or the encoder would
        // read it with the old dimensions.
        if (source.size != size) {
            GstCaps *caps = pictureCaps(size, rate);
            gst_app_src_set_caps(source.appsrc, caps);
            gst_caps_unref(caps);
            source.size = size;
        }
        // The push consumes a reference even when it fails, so each stream gets its own and the
        // first one is dropped after the loop.
        if (gst_app_src_push_buffer(source.appsrc, gst_buffer_ref(buffer)) != GST_FLOW_OK) {
            gst_object_unref(source.appsrc);
            sources.removeAt(i);
        }
    }
    gst_buffer_unref(buffer);
}

void RtspEmulator::Private::removeSources()
{
    QMutexLocker lock(&mutex);
    for (const Source &source : qAsConst(sources))
        gst_object_unref(source.appsrc);
    sources.clear();
}

RtspEmulator::RtspEmulator() : d(new Private)
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

RtspEmulator::~RtspEmulator()
{
    stop();
}

void RtspEmulator::setCredentials(Auth auth, const QString &user, const QString &password)
{
    d->auth = auth;
    d->user = user;
    d->password = password;
}

void RtspEmulator::setPictureSize(QSize size)
{
    QMutexLocker lock(&d->mutex);
    d->size = size;
}

void RtspEmulator::setPictureRate(int perSecond)
{
    QMutexLocker lock(&d->mutex);
    // The bounds keep the timer interval in start() between 1000 and 5 ms, and the division there
    // away from zero.
    d->rate = qBound(1, perSecond, 200);
}

QSize RtspEmulator::pictureSize() const
{
    QMutexLocker lock(&d->mutex);
    return d->size;
}

namespace {

// A client is dropped by shutting its socket down: it then closes itself
// on its own thread, as after any peer's hang-up. Removing it from here
// closes its connection under its watch on the client thread, which then
// spins on the closed connection.
GstRTSPFilterResult dropClient(GstRTSPServer *, GstRTSPClient *client, gpointer)
{
    if (GstRTSPConnection *connection = gst_rtsp_client_get_connection(client))
        if (GSocket *socket = gst_rtsp_connection_get_read_socket(connection))
            ::shutdown(g_socket_get_fd(socket), SHUT_RDWR);
    return GST_RTSP_FILTER_KEEP;
}

void onClientConnected(GstRTSPServer *, GstRTSPClient *, gpointer data)
{
    // Refused connections never become clients, so onListenReady() counts those itself.
    ++static_cast<RtspEmulator::Private *>(data)->connections;
}

// The listening socket's watch: a refused connection is accepted and closed
// at once, before the server makes a client of it (see dropClient).
gboolean onListenReady(GSocket *socket, GIOCondition condition, gpointer data)
{
    auto *d = static_cast<RtspEmulator::Private *>(data);
    int left = d->refuse.load();
    // Takes one refusal off the count without going below zero, even while refuseConnections()
    // writes it from another thread; a failed exchange reloads left. With a count of 2, two
    // connections are refused and the third goes to the server.
    while (left > 0 && !d->refuse.compare_exchange_weak(left, left - 1)) {
    }
    if (left <= 0 || !(condition & G_IO_IN))
        return gst_rtsp_server_io_func(socket, condition, d->server);
    if (GSocket *refused = g_socket_accept(socket, nullptr, nullptr)) {
        ++d->connections;
        g_socket_close(refused, nullptr);
        g_object_unref(refused);
    }
    return G_SOURCE_CONTINUE;
}

void onMediaConfigure(GstRTSPMediaFactory *, GstRTSPMedia *media, gpointer data)
{
    // Returns a new reference, needed only until the appsrc has been found.
    GstElement *element = gst_rtsp_media_get_element(media);
    static_cast<RtspEmulator::Private *>(data)->addSource(element);
    gst_object_unref(element);
}

GstRTSPMediaFactory *makeFactory(const char *launch, bool guarded, RtspEmulator::Private *d)
{
    GstRTSPMediaFactory *factory = gst_rtsp_media_factory_new();
    gst_rtsp_media_factory_set_launch(factory, launch);
    gst_rtsp_media_factory_set_protocols(factory, GST_RTSP_LOWER_TRANS_TCP);
    // Not shared: each client gets a pipeline of its own, and with it its own entry in sources.
    gst_rtsp_media_factory_set_shared(factory, FALSE);
    // Once the server has an auth object, even a client with the right password is turned away
    // from a factory that does not grant its role access. Without credentials no auth object is
    // set and nothing is checked.
    if (guarded)
        gst_rtsp_media_factory_add_role(factory, role, GST_RTSP_PERM_MEDIA_FACTORY_ACCESS, G_TYPE_BOOLEAN, TRUE,
                                        GST_RTSP_PERM_MEDIA_FACTORY_CONSTRUCT, G_TYPE_BOOLEAN, TRUE, nullptr);
    g_signal_connect(factory, "media-configure", G_CALLBACK(onMediaConfigure), d);
    return factory;
}

} // namespace

bool RtspEmulator::start()
{
    if (d->server)
        return true;
    d->context = g_main_context_new();
    d->loop = g_main_loop_new(d->context, FALSE);
    d->server = gst_rtsp_server_new();
    gst_rtsp_server_set_address(d->server, "127.0.0.1");
    gst_rtsp_server_set_service(d->server, "0");
    g_signal_connect(d->server, "client-connected", G_CALLBACK(onClientConnected), d.get());

    const bool guarded = d->auth != Auth::None;
    if (guarded) {
        GstRTSPAuth *auth = gst_rtsp_auth_new();
        GstRTSPToken *token = gst_rtsp_token_new(GST_RTSP_TOKEN_MEDIA_FACTORY_ROLE, G_TYPE_STRING, role, nullptr);
        const QByteArray user = d->user.toUtf8();
        const QByteArray password = d->password.toUtf8();
        // Both branches allow only the chosen method, so a client cannot fall back to the other
        // one.
        if (d->auth == Auth::Basic) {
            gchar *basic = gst_rtsp_auth_make_basic(user.constData(), password.constData());
            gst_rtsp_auth_add_basic(auth, basic, token);
            g_free(basic);
            gst_rtsp_auth_set_supported_methods(auth, GST_RTSP_AUTH_BASIC);
        } else {
            gst_rtsp_auth_add_digest(auth, user.constData(), password.constData(), token);
            gst_rtsp_auth_set_supported_methods(auth, GST_RTSP_AUTH_DIGEST);
        }
        gst_rtsp_token_unref(token);
        gst_rtsp_server_set_auth(d->server, auth);
        g_object_unref(auth);
    }

    GstRTSPMountPoints *mounts = gst_rtsp_server_get_mount_points(d->server);
    // The mount points take over the factory's reference, so it is not released here.
    gst_rtsp_mount_points_add_factory(mounts, "/h264", makeFactory(h264Launch, guarded, d.get()));
    gst_rtsp_mount_points_add_factory(mounts, "/mjpeg", makeFactory(mjpegLaunch, guarded, d.get()));
    g_object_unref(mounts);

    // Our own socket and watch in place of the server's one, so that
    // stopping to listen can close the socket: the port then refuses.
    d->listenSocket = gst_rtsp_server_create_socket(d->server, nullptr, nullptr);
    // No thread exists yet: stop() sees that, skips the calls onto it and releases what has been
    // made so far.
    if (!d->listenSocket) {
        stop();
        return false;
    }
    // The service was "0", so the real port is known only from the bound socket.
    GSocketAddress *bound = g_socket_get_local_address(d->listenSocket, nullptr);
    if (bound) {
        d->port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
        g_object_unref(bound);
    }
    d->listenSource = g_socket_create_source(d->listenSocket, GIOCondition(G_IO_IN | G_IO_ERR | G_IO_HUP | G_IO_NVAL),
                                             nullptr);
    // A socket source calls its callback with the three arguments of onListenReady(); the casts
    // only fit it into the general setter.
    g_source_set_callback(d->listenSource, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&onListenReady)),
                          d.get(), nullptr);
    g_source_attach(d->listenSource, d->context);

    // Whole milliseconds: 25 a second gives 40 ms, 30 gives 33. The interval is fixed here, so a
    // later setPictureRate() does not change it before the next start.
    d->pushSource = g_timeout_source_new(guint(1000 / d->rate));
    g_source_set_callback(d->pushSource, [](gpointer data) -> gboolean {
        static_cast<Private *>(data)->push();
        return G_SOURCE_CONTINUE;
    }, d.get(), nullptr);
    g_source_attach(d->pushSource, d->context);

    GMainContext *context = d->context;
    GMainLoop *loop = d->loop;
    d->thread = QThread::create([context, loop] {
        // Makes this context the default for sources that library code creates on this thread.
        g_main_context_push_thread_default(context);
        g_main_loop_run(loop);
        g_main_context_pop_thread_default(context);
    });
    d->thread->start();
    return true;
}

void RtspEmulator::stop()
{
    if (!d->server)
        return;
    if (d->thread) {
        // On the server's thread no callback can be halfway through while its source is destroyed.
        // The listening source is already gone if stopListening() ran before.
        d->onThread([this] {
            if (d->listenSource)
                g_source_destroy(d->listenSource);
            g_source_destroy(d->pushSource);
            gst_rtsp_server_client_filter(d->server, dropClient, nullptr);
        });
        // The call above has returned, so the loop is known to run; a quit before
        // g_main_loop_run() would be lost and the wait below would hang.
        g_main_loop_quit(d->loop);
        d->thread->wait();
        delete d->thread;
        d->thread = nullptr;
    }
    // Only after the thread has ended, when no timer tick can use the list any more.
    d->removeSources();
    if (d->listenSource)
        g_source_unref(d->listenSource);
    if (d->listenSocket)
        g_object_unref(d->listenSocket);
    d->listenSocket = nullptr;
    if (d->pushSource)
        g_source_unref(d->pushSource);
    d->listenSource = nullptr;
    d->pushSource = nullptr;
    g_object_unref(d->server);
    g_main_loop_unref(d->loop);
    g_main_context_unref(d->context);
    // A null server is what marks the emulator as stopped. The picture index, push log and
    // connection count are kept, so a restart counts on from them.
    d->server = nullptr;
    d->loop = nullptr;
    d->context = nullptr;
    d->port = 0;
}

quint16 RtspEmulator::port() const
{
    return d->port;
}

QString RtspEmulator::url(const QString &mount, const QString &user, const QString &password) const
{
    QString authority;
    // Encoding keeps '@' and ':' in the credentials from ending them early: user "a" with password
    // "p@s:1" gives "a:p%40s%3A1@".
    if (!user.isEmpty() || !password.isEmpty())
        authority = QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char(':')
                    + QString::fromLatin1(QUrl::toPercentEncoding(password)) + QLatin1Char('@');
    return QStringLiteral("rtsp://") + authority + QStringLiteral("127.0.0.1:") + QString::number(d->port) + mount;
}

void RtspEmulator::setStalled(bool stalled)
{
    d->stalled = stalled;
}

void RtspEmulator::dropClients()
{
    // New connections are still taken afterwards; before start() nothing happens.
    if (d->server)
        d->onThread([this] { gst_rtsp_server_client_filter(d->server, dropClient, nullptr); });
}

void RtspEmulator::refuseConnections(int count)
{
    d->refuse = count;
}

void RtspEmulator::stopListening()
{
    if (!d->server)
        return;
    // Clients already connected stay. The null source makes a second call do nothing, while the
    // closed socket object is kept until stop() releases it.
    d->onThread([this] {
        if (!d->listenSource)
            return;
        g_source_destroy(d->listenSource);
        g_source_unref(d->listenSource);
        d->listenSource = nullptr;
        g_socket_close(d->listenSocket, nullptr);
    });
}

int RtspEmulator::connections() const
{
    return d->connections;
}

qint64 RtspEmulator::lastIndex() const
{
    QMutexLocker lock(&d->mutex);
    return d->newest;
}

qint64 RtspEmulator::pushTime(quint32 index) const
{
    QMutexLocker lock(&d->mutex);
    // Older times have been overwritten. With newest at 1500, index 477 is 1023 back and still
    // known; index 476 shares its slot with 1500 and gives -1.
    if (d->newest < 0 || qint64(index) > d->newest || d->newest - qint64(index) >= pushLogSize)
        return -1;
    return d->pushLog[int(index % pushLogSize)];
}
