// The 168-byte header at the start of a data-stream file, written and read
// field by field: the file has a zero word between the version triples and
// the serial number that the record does not have, and the record's padding
// never reaches the disk.
#ifndef QUORVISTA_RECFILEHEADER_H
#define QUORVISTA_RECFILEHEADER_H

#include "recheader.h"

#include <QByteArray>

namespace recfile {

enum : int { HeaderSize = 168, StampSize = 8 };
enum : uint32_kt { MagicA = 0xCA55A11Au, MagicB = 0xBADC0DEDu };

// The header image for `header`.
QByteArray writeHeader(const recHeader_t &header);

// Checks the four magic words of the first HeaderSize bytes of `data` and
// fills *header from them (everything the file does not carry is zero).
// False for fewer than HeaderSize bytes or a wrong magic word.
bool readHeader(const char *data, qint64 size, recHeader_t *header);

} // namespace recfile

#endif
