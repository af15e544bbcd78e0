/*
 * Keeps an export file made of whole lines by counting in m_size only what was written and flushed
 * completely. create resets the state and writes the header, append adds rows, and both hand a
 * failed write to stop, which cuts the file to m_size and closes it. From then on append refuses
 * until create succeeds again.
 */
#include "csvexport.h"

#include "safefile.h"

CsvExport::~CsvExport()
{
    close();
}

bool CsvExport::create(const QString &stem, const QByteArray &header)
{
    close();
    m_path.clear();
    m_error.clear();
    m_size = 0;
    m_rows = 0;
    m_failed = false;

    // Unbuffered, so that nothing of a failed write stays queued for a later
    // flush to append behind the cut.
    const QString path =
        safefile::createUnique(m_file, stem, QStringLiteral(".csv"), 99, &m_error, QIODevice::Unbuffered);
    if (path.isEmpty()) {
        m_failed = true;
        if (m_error.isEmpty())
            m_error = QStringLiteral("no free file name");
        return false;
    }
    m_path = path;
    if (!write(header)) {
        stop(m_file.errorString());
        m_path.clear();
        // stop has already closed the file, which some platforms require before it can be removed.
        QFile::remove(path);
        return false;
    }
    return true;
}

void CsvExport::refuse(const QString &error)
{
    close();
    m_path.clear();
    m_error = error;
    m_failed = true;
}

bool CsvExport::append(const QByteArray &line)
{
    if (!m_file.isOpen() || m_failed)
        return false;
    if (!write(line)) {
        stop(m_file.errorString());
        return false;
    }
    ++m_rows;
    return true;
}

bool CsvExport::write(const QByteArray &line)
{
    // A short write counts as a failure too.
    if (m_file.write(line) != line.size() || !m_file.flush())
        return false;
    m_size += line.size();
    return true;
}

void CsvExport::stop(const QString &error)
{
    m_failed = true;
    m_error = error.isEmpty() ? QStringLiteral("write failed") : error;
    // Only whole rows stay.
    m_file.resize(m_size);
    m_file.close();
}

void CsvExport::close()
{
    if (m_file.isOpen())
        m_file.close();
}
