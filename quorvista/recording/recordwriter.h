// The recorder's writer: callers queue whole records and return at once; a
// thread of its own writes them to the sink, so a slow or stalled disk never
// holds up the sensor reader that hands in frames.
#ifndef QUORVISTA_RECORDWRITER_H
#define QUORVISTA_RECORDWRITER_H

#include "recordsink.h"

#include <QByteArray>
#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

class QThread;

class recordWriter
{
public:
    // Takes the sink, which already holds `startSize` bytes (the header).
    recordWriter(recordSink *sink, qint64 startSize, qint64 maxQueuedBytes);
    ~recordWriter();
    recordWriter(const recordWriter &) = delete;
    recordWriter &operator=(const recordWriter &) = delete;

    void start();

    enum class Append { Queued, QueuedAfterFailure, Refused };
    // Queues stamp + payload as one record, the stamp taken now (epoch ms).
    // Refused when not accepting or the queue is full. QueuedAfterFailure:
    // a write failed since the last call; the record is queued all the same,
    // the recording goes on.
    Append append(const char *payload, int size);

    bool isAccepting() const;
    void setAccepting(bool accepting);

    // Waits until every queued record reached the sink.
    void drain();
    // Stops accepting, drains, ends the thread and finishes the sink.
    // False when a write failed since the last report or finishing failed.
    bool stop();

    QString errorString() const;
    qint64 writtenSize() const;   // bytes in the sink, always whole records
    qint64 lostRecords() const;   // refused for a full queue or a failed write

private:
    void run();
    void writeBatch(QQueue<QByteArray> &batch);

    recordSink *m_sink;
    QThread *m_thread = nullptr;
    const qint64 m_maxQueued;

    mutable QMutex m_mutex;
    QWaitCondition m_work;
    QWaitCondition m_idle;
    QQueue<QByteArray> m_queue;
    qint64 m_queuedBytes = 0;     // queued and in flight
    bool m_accepting = true;
    bool m_stopping = false;
    bool m_stopped = false;
    bool m_failedSinceReport = false;
    bool m_broken = false;        // the sink could not be cut back: stop writing
    qint64 m_good;                // sink size after the last whole record
    qint64 m_lost = 0;
    QString m_error;
};

#endif
