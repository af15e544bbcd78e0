/*
 * Passes writes to an owned QFile and keeps the text of the latest failure for errorString().
 */
#include "recordsink.h"

#include "safefile.h"

fileRecordSink::fileRecordSink(QFile *file) : m_file(file) {}

fileRecordSink::~fileRecordSink()
{
    delete m_file;
}

qint64 fileRecordSink::write(const char *data, qint64 size)
{
    const qint64 n = m_file->write(data, size);
    if (n != size)
        m_error = m_file->errorString();
    return n;
}

bool fileRecordSink::truncate(qint64 size)
{
    // Resizing does not move the write position, so the seek makes the next record start at the
    // new end.
    if (!m_file->resize(size) || !m_file->seek(size)) {
        m_error = m_file->errorString();
        return false;
    }
    return true;
}

bool fileRecordSink::finish()
{
    if (!m_file->isOpen())
        return true;
    bool ok = m_file->flush();
    // The sync stands left of the && so that it runs even after a failed flush.
    ok = safefile::syncToDisk(*m_file) && ok;
    if (!ok)
        m_error = m_file->errorString();
    m_file->close();
    if (m_file->error() != QFileDevice::NoError) {
        m_error = m_file->errorString();
        ok = false;
    }
    return ok;
}

QString fileRecordSink::errorString() const
{
    return m_error;
}
