// Sinks put in front of the recorder's file to make the disk misbehave.
#ifndef FAKESINKS_H
#define FAKESINKS_H

#include "recordsink.h"

#include <QSemaphore>
#include <QScopedPointer>

// Passes everything on, except that write number `faultAt` (0 = the file
// header) writes `keep` bytes and returns that count (-1: nothing, -1).
class faultySink : public recordSink
{
public:
    faultySink(recordSink *inner, int faultAt, qint64 keep) : m_inner(inner), m_faultAt(faultAt), m_keep(keep) {}
    qint64 write(const char *data, qint64 size) override
    {
        if (m_writes++ != m_faultAt)
            return m_inner->write(data, size);
        if (m_keep < 0)
            return -1;
        return m_inner->write(data, qMin(size, m_keep));
    }
    bool truncate(qint64 size) override { return m_inner->truncate(size); }
    bool finish() override { return m_inner->finish(); }
    QString errorString() const override { return QStringLiteral("injected fault"); }

private:
    QScopedPointer<recordSink> m_inner;
    int m_faultAt;
    qint64 m_keep;
    int m_writes = 0;
};

// Holds every write after the header until open() is called.
class gatedSink : public recordSink
{
public:
    explicit gatedSink(recordSink *inner) : m_inner(inner) {}
    qint64 write(const char *data, qint64 size) override
    {
        if (m_writes++ > 0) {
            m_gate.acquire();
            m_gate.release();
        }
        return m_inner->write(data, size);
    }
    bool truncate(qint64 size) override { return m_inner->truncate(size); }
    bool finish() override { return m_inner->finish(); }
    QString errorString() const override { return m_inner->errorString(); }
    void open() { m_gate.release(); }

private:
    QScopedPointer<recordSink> m_inner;
    QSemaphore m_gate;
    int m_writes = 0;
};

// Writes through, but the final flush and close fail.
class closeFailsSink : public recordSink
{
public:
    explicit closeFailsSink(recordSink *inner) : m_inner(inner) {}
    qint64 write(const char *data, qint64 size) override { return m_inner->write(data, size); }
    bool truncate(qint64 size) override { return m_inner->truncate(size); }
    bool finish() override
    {
        m_inner->finish();
        return false;
    }
    QString errorString() const override { return QStringLiteral("injected close failure"); }

private:
    QScopedPointer<recordSink> m_inner;
};

#endif
