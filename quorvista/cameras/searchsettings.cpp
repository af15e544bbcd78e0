/*
 * Loads the search settings from the camera store, with the struct's initial values standing in
 * for missing keys, and holds the two URL checks used while querying a camera. Port numbers in the
 * list are not range-checked on loading; onvifEndpoint refuses bad ones later.
 */
#include "searchsettings.h"

#include "camerastore.h"

#include <QSettings>
#include <QUrl>
#include <QVariant>

SearchSettings SearchSettings::load()
{
    SearchSettings s;
    QSettings store(camerastore::organization(), camerastore::application());
    s.discoveryAddress = QHostAddress(store.value(QStringLiteral("discovery_address"),
                                                  s.discoveryAddress.toString()).toString());
    bool ok = false;
    const uint port = store.value(QStringLiteral("discovery_port"), s.discoveryPort).toUInt(&ok);
    // Tested before narrowing: 70000 would wrap to 4464 in 16 bits, so the default is kept
    // instead.
    if (ok && port <= 65535)
        s.discoveryPort = quint16(port);
    s.bindAddress = QHostAddress(store.value(QStringLiteral("discovery_bind_address"),
                                             QStringLiteral("0.0.0.0")).toString());
    if (store.contains(QStringLiteral("onvif_ports"))) {
        // A stored list replaces the defaults entirely. Entries that are not numbers are dropped,
        // so the list can end up empty and no endpoint is tried.
        s.onvifPorts.clear();
        const QVariantList ports = store.value(QStringLiteral("onvif_ports")).toList();
        for (const QVariant &p : ports) {
            const int n = p.toInt(&ok);
            if (ok)
                s.onvifPorts.append(n);
        }
    }
    s.onvifPath = store.value(QStringLiteral("onvif_path"), s.onvifPath).toString();
    return s;
}

QString onvifEndpoint(const QString &host, int port, const QString &path)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    // Checked at once: a later setter clears the error.
    if (!url.isValid() || host.isEmpty())
        return QString();
    if (port > 0)
        url.setPort(port);
    url.setPath(path);
    // The port is tested as a number because setPath has already cleared any error from setPort.
    if (!url.isValid() || port < 0 || port > 65535)
        return QString();
    return url.toString();
}

bool isStreamAddress(const QString &uri)
{
    // Text without a scheme, including an empty one, gives an empty scheme and is refused.
    const QString scheme = QUrl(uri).scheme();
    return scheme.compare(QLatin1String("rtsp"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("rtsps"), Qt::CaseInsensitive) == 0;
}
