// The responder's replies, as a camera writes them. Also the seeds of the
// reply parsers' fuzz harness.
#ifndef ORQ_ONVIFCANNED_H
#define ORQ_ONVIFCANNED_H

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace onvifcanned {

struct Device {
    QString manufacturer = QStringLiteral("Korvanex");
    QString model = QStringLiteral("KX-Cam 200");
    QString firmwareVersion = QStringLiteral("2.4.1");
    QString serialNumber = QStringLiteral("KX2000417");
    QString hardwareId = QStringLiteral("HW-7");
};

// UTC date and time first, then the local time (one hour later), under
// the given prefix for the ONVIF schema namespace.
QByteArray systemDateAndTime(const QDateTime &utc, const QString &prefix = QStringLiteral("tt"));
// Profiles with the given tokens, in order (none: a reply without one).
QByteArray profiles(const QStringList &tokens);
QByteArray streamUri(const QString &uri);
// Fields left empty are left out; duplicated: each element twice, the
// second with " (2)" appended.
QByteArray deviceInformation(const Device &device, bool duplicated = false);
QByteArray soapFault(const QString &code, const QString &subcode, const QString &reason);
// An element nested depth levels deep, optionally behind an undeclared entity.
QByteArray deeplyNested(int depth, bool behindEntity = false);

} // namespace onvifcanned

#endif
