// Shared pieces of the recording tests: a known header, frames that say who
// sent them, and a reader of what ended up in a file.
#ifndef RECORDINGFIXTURE_H
#define RECORDINGFIXTURE_H

#include "recheader.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace fixture {

recHeader_t sampleHeader();
// A 1492-byte frame whose first 8 bytes hold source and sequence number.
QByteArray frame(quint32 source, quint32 sequence);

struct Record {
    qint64 stamp;
    quint32 source;
    quint32 sequence;
    bool intact;   // the rest of the payload is what frame() made
};
// The records of a file that passes the acceptance pass; *ok false otherwise.
QList<Record> readRecords(const QString &path, bool *ok);

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &data);

} // namespace fixture

#endif
