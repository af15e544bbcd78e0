// The stored form of one camera entry: ten fields joined by ";", nothing
// quoted, the password protected, the flag "0" or "1".
#ifndef QUORVISTA_CAMERALISTCODEC_H
#define QUORVISTA_CAMERALISTCODEC_H

#include "networkcameraentry.h"

#include <QByteArray>
#include <QString>

namespace cameralistcodec {

// Empty when the password cannot be protected.
QString encode(const NetworkCameraEntry &entry, const QByteArray &key);

enum class Decoded { Entry, Skipped, EntryWithoutPassword };

// Skipped: empty, or not ten fields. EntryWithoutPassword: a protected
// password that does not decrypt, read as empty.
Decoded decode(const QString &value, const QByteArray &key, NetworkCameraEntry *entry);

} // namespace cameralistcodec

#endif
