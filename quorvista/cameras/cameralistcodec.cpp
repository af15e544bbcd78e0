/*
 * Turns a camera entry into one string of ten fields and back, the password passing through
 * passwordprotection under the caller's key. The field order is the format, so encode() and
 * decode() must list the fields alike.
 */
#include "cameralistcodec.h"

#include "passwordprotection.h"

#include <QStringList>

namespace cameralistcodec {

QString encode(const NetworkCameraEntry &entry, const QByteArray &key)
{
    const QString password = passwordprotection::protect(entry.password, key);
    if (password.isEmpty())
        return QString();
    return QStringList{entry.name,
                       entry.address,
                       entry.username,
                       password,
                       entry.manufacturer,
                       entry.model,
                       entry.firmwareVersion,
                       entry.serialNumber,
                       entry.hardwareId,
                       entry.flag ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QLatin1Char(';'));
}

Decoded decode(const QString &value, const QByteArray &key, NetworkCameraEntry *entry)
{
    if (value.isEmpty())
        return Decoded::Skipped;
    const QStringList parts = value.split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Nothing is escaped, so no field may hold a ";": a name "a;b" would make eleven parts and the
    // whole entry would be skipped.
    if (parts.size() != 10)
        return Decoded::Skipped;
    NetworkCameraEntry e;
    e.name = parts.at(0);
    e.address = parts.at(1);
    e.username = parts.at(2);
    const bool decrypted = passwordprotection::unprotect(parts.at(3), key, &e.password);
    e.manufacturer = parts.at(4);
    e.model = parts.at(5);
    e.firmwareVersion = parts.at(6);
    e.serialNumber = parts.at(7);
    e.hardwareId = parts.at(8);
    // Text that is not a number converts to 0 and reads as false; a nonzero number reads as true.
    e.flag = parts.at(9).toInt(nullptr, 10) != 0;
    *entry = e;
    return decrypted ? Decoded::Entry : Decoded::EntryWithoutPassword;
}

} // namespace cameralistcodec
