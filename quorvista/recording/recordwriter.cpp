/*
 * Moves records from the calling threads to the sink through a queue guarded by one mutex.
 * append() stamps and queues, run() swaps the whole queue out, and writeBatch() writes it without
 * the lock and then books the results under it. m_queuedBytes falls only once a batch is done, so
 * it both bounds the waiting data and tells drain() when the sink has caught up. stop() joins the
 * thread before it finishes the sink, so the two do not use the sink at once.
 */
#include "recordwriter.h"

#include "recfileheader.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QThread>
#include <QtEndian>
#include <cstring>

recordWriter::recordWriter(recordSink *sink, qint64 startSize, qint64 maxQueuedBytes)
    : m_sink(sink), m_maxQueued(maxQueuedBytes), m_good(startSize)
{
}

recordWriter::~recordWriter()
{
    stop();
    delete m_sink;
}

void recordWriter::start()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("qRecordData writer"));
    m_thread->start(QThread::InheritPriority);
}

recordWriter::Append recordWriter::append(const char *payload, int size)
{
    // Copy outside the lock; only the stamp and the queueing are inside, so
    // records from several threads keep their order and rising stamps.
    QByteArray record(recfile::StampSize + size, Qt::Uninitialized);
    std::memcpy(record.data() + recfile::StampSize, payload, size_t(size));

    QMutexLocker lock(&m_mutex);
    if (!m_accepting || m_stopping)
        return Append::Refused;
    // Bytes of the batch being written still count: with a limit of 3000 and records of 1500, one
    // in flight and one queued make a third refused.
    if (m_queuedBytes + record.size() > m_maxQueued) {
        ++m_lost;
        return Append::Refused;
    }
    qToLittleEndian<qint64>(QDateTime::currentMSecsSinceEpoch(), record.data());
    m_queuedBytes += record.size();
    m_queue.enqueue(record);
    m_work.wakeOne();
    const bool report = m_failedSinceReport;
    m_failedSinceReport = false;
    return report ? Append::QueuedAfterFailure : Append::Queued;
}

bool recordWriter::isAccepting() const
{
    QMutexLocker lock(&m_mutex);
    return m_accepting && !m_stopping;
}

void recordWriter::setAccepting(bool accepting)
{
    QMutexLocker lock(&m_mutex);
    m_accepting = accepting;
}

void recordWriter::drain()
{
    QMutexLocker lock(&m_mutex);
    // Without a running thread nothing would lower the count, so the wait ends then too.
    while (m_queuedBytes > 0 && m_thread && !m_stopped)
        m_idle.wait(&m_mutex);
}

bool recordWriter::stop()
{
    {
        QMutexLocker lock(&m_mutex);
        // A second call, such as the destructor's after an explicit stop, must not finish the sink
        // again.
        if (m_stopping)
            return true;
        m_stopping = true;
        m_accepting = false;
        m_work.wakeAll();
    }
    if (m_thread) {
        // The loop drains the queue before it returns; never terminated.
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    const bool finished = m_sink->finish();
    QMutexLocker lock(&m_mutex);
    if (!finished)
        m_error = m_sink->errorString();
    const bool ok = finished && !m_failedSinceReport;
    m_failedSinceReport = false;
    return ok;
}

QString recordWriter::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

qint64 recordWriter::writtenSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_good;
}

qint64 recordWriter::lostRecords() const
{
    QMutexLocker lock(&m_mutex);
    return m_lost;
}

void recordWriter::run()
{
    QQueue<QByteArray> batch;
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (m_queue.isEmpty() && !m_stopping)
            m_work.wait(&m_mutex);
        // An empty queue here means stopping. A stop with records left goes on to write them,
        // which is how the queue gets drained.
        if (m_queue.isEmpty())
            break;
        // writeBatch() left the batch empty, so the swap hands append() an empty queue.
        batch.swap(m_queue);
        lock.unlock();
        writeBatch(batch);
        lock.relock();
    }
    m_stopped = true;
    m_idle.wakeAll();
}

void recordWriter::writeBatch(QQueue<QByteArray> &batch)
{
    qint64 done = 0;
    qint64 failed = 0;
    QString error;
    qint64 good;
    bool broken;
    {
        QMutexLocker lock(&m_mutex);
        good = m_good;
        broken = m_broken;
    }
    while (!batch.isEmpty()) {
        const QByteArray record = batch.dequeue();
        done += record.size();
        // After a failed cut the sink may end in a torn record, so the rest of the batch is
        // counted as lost and not written behind it.
        if (broken) {
            ++failed;
            continue;
        }
        // One block per record; a short one is cut off again, so the file
        // always ends on a whole record.
        const qint64 n = m_sink->write(record.constData(), record.size());
        if (n == record.size()) {
            good += n;
            continue;
        }
        ++failed;
        error = m_sink->errorString();
        // With good at 6000, a 1500-byte record that stops after 700 bytes is cut back to 6000.
        if (n > 0 && !m_sink->truncate(good)) {
            broken = true;
            error = m_sink->errorString();
        }
    }
    QMutexLocker lock(&m_mutex);
    m_good = good;
    m_broken = broken;
    // Failed records are taken off as well, or drain() would wait for ever.
    m_queuedBytes -= done;
    if (failed > 0) {
        m_lost += failed;
        m_failedSinceReport = true;
        m_error = error;
    }
    if (m_queuedBytes == 0)
        m_idle.wakeAll();
}
