/*
 * Builds the player's URL by splitting the address at "://" and putting the encoded user name and
 * password before the second part.
 */
#include "camerastreamurl.h"

#include <QDebug>
#include <QStringList>
#include <QUrl>

QString streamUrlWithCredentials(const QString &address, const QString &username, const QString &password)
{
    if (username.isEmpty() && password.isEmpty())
        return address;
    const QStringList parts = address.split(QStringLiteral("://"), Qt::KeepEmptyParts);
    if (parts.size() == 1)
        return QString();
    if (parts.size() > 2) {
        qDebug() << "Strange";
        return QString();
    }
    // User "a/b" with password "c:d" is inserted as "a%2Fb:c%3Ad@".
    return parts.at(0) + QStringLiteral("://") + QString::fromLatin1(QUrl::toPercentEncoding(username))
        + QLatin1Char(':') + QString::fromLatin1(QUrl::toPercentEncoding(password)) + QLatin1Char('@')
        + parts.at(1);
}
