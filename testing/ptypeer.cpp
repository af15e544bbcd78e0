/*
 * Plays the device end of a serial line: one worker thread reads and writes the master side of a
 * pseudo-terminal and answers the host from a script. Callers queue steps or bytes under a mutex
 * and wake the worker through a pipe, because it sleeps in poll() on both descriptors. Each pass
 * writes queued bytes, answers what matches, wakes the waiters and then polls for more input. The
 * mutex is released during writes to the master, so a slow host does not block callers.
 */
#include "ptypeer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

struct Step {
    QByteArray request;
    QByteArray reply;
    int pieceSize;
};

// Pieces must reach the host in separate reads.
constexpr int PIECE_GAP_US = 2000;

// write() may take only part of the data, so this repeats with the rest until all is written;
// false means an error stopped it midway.
bool writeAll(int fd, const char *bytes, qsizetype count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(count));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        count -= n;
    }
    return true;
}

} // namespace

// The mutex guards the fields from steps to answers. The descriptors and paths are set before the
// worker starts and stay unchanged while it runs, so they need no lock.
struct PtyPeer::Private {
    quint8 comNumber = 0;
    int master = -1;
    int slave = -1;
    int wake[2] = {-1, -1};
    QTemporaryDir dir;
    QString slavePath;
    QByteArray previousDirEnv;
    // Tells a variable that was unset from one that was set but empty, so the destructor can
    // restore either.
    bool hadDirEnv = false;

    mutable QMutex mutex;
    mutable QWaitCondition changed;
    QList<Step> steps;
    QList<QByteArray> outgoing;
    Step always{QByteArray(), QByteArray(), 0};
    bool hasAlways = false;
    // Host bytes that no step has consumed yet. They accumulate, so a request split over several
    // reads still matches.
    QByteArray unmatched;
    QByteArray received;
    // Covers the time between taking work from a queue and finishing its write, when the queues
    // alone would look idle.
    bool busy = false;
    qint64 turnaround = 0;
    int answers = 0;
    std::atomic<bool> stop{false};
    std::thread worker;

    void poke() const
    {
        const char c = 1;
        (void)!::write(wake[1], &c, 1);
    }

    void sendReply(const Step &step, QElapsedTimer &clock)
    {
        // A 10-byte reply with pieceSize 4 goes out as 4, 4 and 2 bytes. An empty reply gives a
        // piece of 0, but the loop then never starts; the answer is still counted.
        const int piece = step.pieceSize > 0 ? step.pieceSize : int(step.reply.size());
        for (qsizetype at = 0; at < step.reply.size(); at += piece) {
            if (at > 0)
                ::usleep(PIECE_GAP_US);
            writeAll(master, step.reply.constData() + at, qMin<qsizetype>(piece, step.reply.size() - at));
        }
        QMutexLocker lock(&mutex);
        // The clock was started just after the match, so the gaps between pieces are included.
        turnaround += clock.nsecsElapsed();
        ++answers;
    }

    // Takes the next step whose request is among the unmatched bytes.
    bool takeMatch(Step *step)
    {
        QMutexLocker lock(&mutex);
        if (!steps.isEmpty()) {
            // Only the first step is tried, so a later step or the standing answer cannot overtake
            // it.
            const int at = steps.first().request.isEmpty() ? 0 : int(unmatched.indexOf(steps.first().request));
            if (at < 0)
                return false;
            *step = steps.takeFirst();
            // Bytes before the request go too: with "xxpingab" and request "ping", at is 2, six
            // bytes are removed and "ab" remains.
            unmatched.remove(0, at + step->request.size());
            busy = true;
            return true;
        }
        if (hasAlways) {
            const int at = int(unmatched.indexOf(always.request));
            if (at < 0)
                return false;
            *step = always;
            unmatched.remove(0, at + always.request.size());
            busy = true;
            return true;
        }
        return false;
    }

    void run()
    {
        char buffer[4096];
        while (!stop.load()) {
            QList<QByteArray> now;
            {
                QMutexLocker lock(&mutex);
                now.swap(outgoing);
                // Set under the same lock that empties the queue, so waitForIdle() cannot see both
                // empty queues and an idle worker before the bytes are written.
                busy = !now.isEmpty();
            }
            for (const QByteArray &bytes : qAsConst(now))
                writeAll(master, bytes.constData(), bytes.size());

            QElapsedTimer clock;
            Step step;
            while (takeMatch(&step)) {
                clock.start();
                sendReply(step, clock);
            }
            {
                QMutexLocker lock(&mutex);
                busy = false;
                changed.wakeAll();
            }

            pollfd fds[2] = {{master, POLLIN, 0}, {wake[0], POLLIN, 0}};
            // Host bytes or a poke end the wait at once; otherwise the loop goes round after 100
            // ms.
            if (::poll(fds, 2, 100) <= 0)
                continue;
            // One read may swallow several pokes. Nothing is lost, since callers queue before
            // poking and the next pass looks at all queues.
            if (fds[1].revents & POLLIN)
                (void)!::read(wake[0], buffer, sizeof buffer);
            if (fds[0].revents & POLLIN) {
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0) {
                    QMutexLocker lock(&mutex);
                    received.append(buffer, int(n));
                    unmatched.append(buffer, int(n));
                    changed.wakeAll();
                }
            }
        }
    }

    // Call with the mutex held. Unmatched bytes do not count, so a standing answer may still be
    // due.
    bool idle() const { return steps.isEmpty() && outgoing.isEmpty() && !busy; }
};

// Each early return leaves the worker unstarted, which isValid() reports. The environment is
// changed only after the last of them, so a joinable worker also tells the destructor that there
// is something to restore.
PtyPeer::PtyPeer(quint8 comNumber) : d(new Private)
{
    d->comNumber = comNumber;
    char name[256] = {};
    if (::openpty(&d->master, &d->slave, name, nullptr, nullptr) != 0)
        return;
    // The peer keeps the slave open, so the master never sees a hang-up
    // while the host closes and reopens its side. Raw: no echo, no line edit.
    termios raw;
    ::tcgetattr(d->slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(d->slave, TCSANOW, &raw);
    d->slavePath = QString::fromLocal8Bit(name);
    if (::pipe(d->wake) != 0 || !d->dir.isValid())
        return;
    // A poke into a full pipe would block while holding the lock the worker
    // needs; one pending byte already wakes it.
    ::fcntl(d->wake[1], F_SETFL, ::fcntl(d->wake[1], F_GETFL) | O_NONBLOCK);
    QFile::link(d->slavePath, portDirectory() + QStringLiteral("/COM%1").arg(comNumber));

    d->hadDirEnv = qEnvironmentVariableIsSet("ORQ_COMPORT_DIR");
    d->previousDirEnv = qgetenv("ORQ_COMPORT_DIR");
    qputenv("ORQ_COMPORT_DIR", QFile::encodeName(portDirectory()));
    d->worker = std::thread([this] { d->run(); });
}

PtyPeer::~PtyPeer()
{
    if (d->worker.joinable()) {
        d->stop.store(true);
        d->poke();
        // The worker must have ended before the descriptors it uses are closed below.
        d->worker.join();
        if (d->hadDirEnv)
            qputenv("ORQ_COMPORT_DIR", d->previousDirEnv);
        else
            qunsetenv("ORQ_COMPORT_DIR");
    }
    for (int fd : {d->master, d->slave, d->wake[0], d->wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool PtyPeer::isValid() const
{
    return d->worker.joinable();
}

quint8 PtyPeer::comNumber() const
{
    return d->comNumber;
}

QString PtyPeer::portDirectory() const
{
    return d->dir.path();
}

QString PtyPeer::slavePath() const
{
    return d->slavePath;
}

// The poke makes the worker look again without new input, so a step added after its request
// arrived is still answered.
void PtyPeer::expect(const QByteArray &request, const QByteArray &reply, int pieceSize)
{
    QMutexLocker lock(&d->mutex);
    d->steps.append({request, reply, pieceSize});
    d->poke();
}

void PtyPeer::answerAlways(const QByteArray &request, const QByteArray &reply)
{
    QMutexLocker lock(&d->mutex);
    d->always = {request, reply, 0};
    // An empty request switches the standing answer off; it would otherwise match forever and keep
    // the worker in its answering loop.
    d->hasAlways = !request.isEmpty();
    d->poke();
}

void PtyPeer::send(const QByteArray &bytes)
{
    QMutexLocker lock(&d->mutex);
    d->outgoing.append(bytes);
    d->poke();
}

QByteArray PtyPeer::received() const
{
    QMutexLocker lock(&d->mutex);
    return d->received;
}

void PtyPeer::clearReceived()
{
    QMutexLocker lock(&d->mutex);
    d->received.clear();
    // Dropped as well, so that old bytes cannot satisfy a later step.
    d->unmatched.clear();
}

bool PtyPeer::waitForIdle(int timeoutMs) const
{
    // A fixed deadline, so wake-ups for other changes do not extend the total wait.
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&d->mutex);
    while (!d->idle()) {
        if (!d->changed.wait(&d->mutex, deadline))
            return d->idle();
    }
    return true;
}

// Counts from construction or the last clearReceived(), not from this call.
bool PtyPeer::waitForReceived(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&d->mutex);
    while (d->received.size() < count) {
        if (!d->changed.wait(&d->mutex, deadline))
            return d->received.size() >= count;
    }
    return true;
}

// Divide by answers() for the mean, if that is not zero. After a successful waitForIdle() both
// include every scripted reply, because they are updated before busy is cleared.
qint64 PtyPeer::turnaroundNs() const
{
    QMutexLocker lock(&d->mutex);
    return d->turnaround;
}

int PtyPeer::answers() const
{
    QMutexLocker lock(&d->mutex);
    return d->answers;
}
