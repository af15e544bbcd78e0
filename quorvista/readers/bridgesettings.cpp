/*
 * Looks both settings up in the store at each call and falls back to a default for a missing or
 * blank value or an unusable port.
 */
#include "bridgesettings.h"

#include <QSettings>

namespace bridgesettings {

namespace {
QVariant stored(const char *key)
{
    const QSettings settings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
    return settings.value(QLatin1String(key));
}
} // namespace

QString address()
{
    const QString value = stored(kAddressKey).toString().trimmed();
    return value.isEmpty() ? QString::fromLatin1(kDefaultAddress) : value;
}

quint16 port()
{
    bool ok = false;
    const uint value = stored(kPortKey).toString().trimmed().toUInt(&ok);
    // The range is tested before narrowing, since 65536 would become 0.
    return ok && value >= 1 && value <= 65535 ? quint16(value) : kDefaultPort;
}

} // namespace bridgesettings
