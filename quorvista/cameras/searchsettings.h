// Where the camera search sends its probes and which ONVIF endpoints it
// tries: settings of the camera store, read when the search opens.
#ifndef QUORVISTA_SEARCHSETTINGS_H
#define QUORVISTA_SEARCHSETTINGS_H

#include <QHostAddress>
#include <QList>
#include <QString>

struct SearchSettings {
    QHostAddress discoveryAddress = QHostAddress(QStringLiteral("239.255.255.250"));
    quint16 discoveryPort = 3702;
    QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
    QList<int> onvifPorts = {8080, 0}; // 0: the scheme's default port
    QString onvifPath = QStringLiteral("/onvif/services");

    static SearchSettings load();
};

// The device service URL on one port of a host; empty when QUrl refuses
// the host or the port, which counts as an endpoint that does not answer.
QString onvifEndpoint(const QString &host, int port, const QString &path);

// Only stream addresses are opened later: "rtsp" or "rtsps", in any case.
bool isStreamAddress(const QString &uri);

#endif
