// Where the recorder's bytes go. The file sink is the real one; tests and
// benchmarks wrap it to inject short writes or a stalled disk.
#ifndef QUORVISTA_RECORDSINK_H
#define QUORVISTA_RECORDSINK_H

#include <QFile>
#include <QString>

#include <functional>

class recordSink
{
public:
    virtual ~recordSink() = default;
    // Appends; returns the bytes written, which may be short, or -1.
    virtual qint64 write(const char *data, qint64 size) = 0;
    // Cuts the sink back to `size` bytes and goes on writing there.
    virtual bool truncate(qint64 size) = 0;
    // Pushes everything to the disk and closes; false when that failed.
    virtual bool finish() = 0;
    virtual QString errorString() const = 0;
};

// Takes the real file sink and returns the sink to write through (owning it).
using recordSinkWrapper = std::function<recordSink *(recordSink *fileSink)>;

class fileRecordSink : public recordSink
{
public:
    // `file` is open for writing (unbuffered, so each write reaches the
    // system at once and a short write is seen where it happens).
    explicit fileRecordSink(QFile *file);
    ~fileRecordSink() override;
    qint64 write(const char *data, qint64 size) override;
    bool truncate(qint64 size) override;
    bool finish() override;
    QString errorString() const override;

private:
    QFile *m_file;
    QString m_error;
};

#endif
