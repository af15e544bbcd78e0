#include "ptyline.h"

#include "ptyrate.h"

#include <QMutexLocker>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <thread>
#include <unistd.h>

namespace {

// 10 bits per byte: start, eight data bits, stop.
qint64 byteTimeNs(quint32 rate) { return rate ? qint64(10e9 / rate) : 0; }

// Timers are good to a millisecond; the last stretch before a due time is
// slept precisely on the emulator's own thread.
constexpr qint64 kPreciseWindowNs = 2000000;
constexpr int kLogLimit = 200000;

int msUntil(qint64 dueNs, qint64 nowNs)
{
    return dueNs <= nowNs ? 0 : int((dueNs - nowNs + 999999) / 1000000);
}

void sleepUntilNs(qint64 dueNs)
{
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(dueNs)));
}

} // namespace

PtyLine::PtyLine(int masterFd, const Settings &settings, ModeMaker makeMode)
    : m_master(masterFd), m_settings(settings), m_makeMode(std::move(makeMode)), m_rate(settings.baudRate)
{
}

PtyLine::~PtyLine()
{
    m_mode.reset();
}

qint64 PtyLine::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void PtyLine::begin(EmulatorModeKind kind)
{
    m_inputTimer = new QTimer(this);
    m_inputTimer->setSingleShot(true);
    m_inputTimer->setTimerType(Qt::PreciseTimer);
    connect(m_inputTimer, &QTimer::timeout, this, [this] { deliverDueInput(); });
    m_outputTimer = new QTimer(this);
    m_outputTimer->setSingleShot(true);
    m_outputTimer->setTimerType(Qt::PreciseTimer);
    connect(m_outputTimer, &QTimer::timeout, this, [this] { pumpOutput(); });
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { onReadable(); });

    m_mode = m_makeMode(kind, *this);
    if (!m_mode && kind != EmulatorModeKind::Application) {
        kind = EmulatorModeKind::Application;
        m_mode = m_makeMode(kind, *this);
    }
    m_kind.store(kind);
    if (m_mode)
        m_mode->onEnter();
}

void PtyLine::onReadable()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            // EAGAIN: drained. EIO: no host end open; nothing to read until one is.
            if (n < 0 && errno == EINTR)
                continue;
            return;
        }
        const QByteArray bytes(buffer, int(n));
        const qint64 now = nowNs();
        const quint32 hostRate = ptyHostRate(m_master);
        const bool understood = hostRate == m_rate.load();
        {
            QMutexLocker lock(&m_logMutex);
            // A demo runs for hours: keep the recent part only.
            if (m_log.size() >= kLogLimit)
                m_log.erase(m_log.begin(), m_log.begin() + kLogLimit / 2);
            m_log.append({now, hostRate, understood, bytes});
        }
        if (!understood) {
            // At the wrong rate the device hears noise; it may babble back.
            if (m_settings.garbageOnRateMismatch)
                send(QByteArray(qMax(1, int(n) / 2), char(0xF0)));
            continue;
        }
        if (!m_settings.paced) {
            dispatch(bytes);
            m_turnaroundNs += nowNs() - now;
            continue;
        }
        // Answer only once the chunk would have fully arrived on a real line.
        m_inputDoneNs = qMax(m_inputDoneNs, now) + bytes.size() * byteTimeNs(hostRate);
        m_input.enqueue({m_inputDoneNs, bytes});
        deliverDueInput();
    }
}

void PtyLine::deliverDueInput()
{
    while (!m_input.isEmpty()) {
        const qint64 due = m_input.head().dueNs;
        const qint64 now = nowNs();
        if (due - now > kPreciseWindowNs) {
            m_inputTimer->start(msUntil(due - kPreciseWindowNs / 2, now));
            return;
        }
        sleepUntilNs(due);
        dispatch(m_input.dequeue().bytes);
    }
}

void PtyLine::dispatch(const QByteArray &bytes)
{
    applyPendingMode();
    if (m_mode)
        m_mode->onBytes(bytes);
}

void PtyLine::switchMode(EmulatorModeKind kind)
{
    // Never replace the mode under its own feet: later, from the event loop.
    m_switchPending = true;
    m_pendingKind = kind;
    QTimer::singleShot(0, this, [this] { applyPendingMode(); });
}

void PtyLine::applyPendingMode()
{
    if (!m_switchPending)
        return;
    m_switchPending = false;
    std::unique_ptr<EmulatorMode> next = m_makeMode(m_pendingKind, *this);
    if (!next)
        return;
    m_mode = std::move(next);
    m_kind.store(m_pendingKind);
    m_mode->onEnter();
}

void PtyLine::send(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_output.enqueue({bytes, m_rate.load(), nowNs()});
    pumpOutput();
}

bool PtyLine::writeChunk(Outgoing &out, int count)
{
    // Bytes at a rate the host is not set to arrive as noise or not at all.
    const bool heard = ptyHostRate(m_master) == out.rate;
    if (!heard && !m_settings.garbageOnRateMismatch) {
        out.written += count;
        return true;
    }
    const QByteArray chunk = heard ? out.bytes.mid(out.written, count) : QByteArray(count, char(0xF0));
    const ssize_t n = ::write(m_master, chunk.constData(), size_t(chunk.size()));
    if (n < 0)
        return errno == EINTR;
    out.written += int(n);
    return n == chunk.size();
}

void PtyLine::pumpOutput()
{
    while (!m_output.isEmpty()) {
        Outgoing &out = m_output.head();
        int allowed = out.bytes.size() - out.written;
        bool more = false;
        if (m_settings.paced) {
            const qint64 perByte = byteTimeNs(out.rate);
            if (out.startNs < 0)
                out.startNs = qMax(m_wireFreeNs, out.queuedNs);
            const qint64 endNs = out.startNs + out.bytes.size() * perByte;
            const qint64 now = nowNs();
            if (endNs - now <= kPreciseWindowNs) {
                sleepUntilNs(endNs); // the rest goes out when its last byte is due
            } else {
                const qint64 done = perByte ? (now - out.startNs) / perByte : out.bytes.size();
                allowed = int(qBound<qint64>(0, done - out.written, allowed));
                more = true;
            }
        }
        if (allowed > 0 && !writeChunk(out, allowed)) {
            // The host is not reading; try again shortly.
            m_outputTimer->start(1);
            return;
        }
        if (out.written >= out.bytes.size()) {
            if (m_settings.paced)
                m_wireFreeNs = out.startNs + out.bytes.size() * byteTimeNs(out.rate);
            m_output.dequeue();
            continue;
        }
        if (more) {
            m_outputTimer->start(1);
            return;
        }
    }
}

QList<ReceivedChunk> PtyLine::receivedLog() const
{
    QMutexLocker lock(&m_logMutex);
    return m_log;
}

void PtyLine::clearLog()
{
    QMutexLocker lock(&m_logMutex);
    m_log.clear();
}
