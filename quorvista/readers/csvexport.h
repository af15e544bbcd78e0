// One CSV export file of a recording: created privately in the temporary
// directory, written one whole line at a time. The first failed write cuts
// the file back to its last whole row and ends the export; the rows written
// until then stay usable.
#ifndef QUORVISTA_CSVEXPORT_H
#define QUORVISTA_CSVEXPORT_H

#include <QByteArray>
#include <QFile>
#include <QString>

class CsvExport
{
public:
    CsvExport() = default;
    ~CsvExport();
    CsvExport(const CsvExport &) = delete;
    CsvExport &operator=(const CsvExport &) = delete;

    // Creates stem + ".csv" (or stem + "_<n>.csv" when that name is taken)
    // exclusively with mode 0600 and writes the header line. False when the
    // file could not be created or the header not written; a half-written
    // file is removed then.
    bool create(const QString &stem, const QByteArray &header);

    // Writes one line at once; false when the export has stopped.
    bool append(const QByteArray &line);

    // Marks the export as not created, for a reason found before trying.
    void refuse(const QString &error);

    void close();

    bool created() const { return !m_path.isEmpty(); }   // a file exists on disk
    bool failed() const { return m_failed; }             // creation or a write failed
    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_path; }              // of the created file
    QString error() const { return m_error; }
    qint64 rows() const { return m_rows; }

private:
    bool write(const QByteArray &line);
    void stop(const QString &error);

    QFile m_file;
    QString m_path;
    QString m_error;
    qint64 m_size = 0;   // bytes of whole lines on disk
    qint64 m_rows = 0;
    bool m_failed = false;
};

#endif
