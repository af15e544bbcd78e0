// Every test that constructs the camera search, directly or through the
// editor, goes through this fixture: a fresh settings folder, a discovery
// responder on 127.0.0.1 as the probe target and 127.0.0.1 as the bind
// address, so no probe ever reaches the multicast group.
#ifndef CAMERAS_SEARCHTESTSUPPORT_H
#define CAMERAS_SEARCHTESTSUPPORT_H

#include "camerastore.h"
#include "discoveryresponder.h"
#include "onviftestsupport.h"
#include "searchdialog.h"
#include "searchsettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace searchtest {

class Fixture
{
public:
    Fixture()
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        if (!discovery.listen())
            qFatal("discovery responder: %s", qPrintable(discovery.errorString()));
        QSettings store(camerastore::organization(), camerastore::application());
        store.setValue(QStringLiteral("discovery_address"), QStringLiteral("127.0.0.1"));
        store.setValue(QStringLiteral("discovery_port"), discovery.port());
        store.setValue(QStringLiteral("discovery_bind_address"), QStringLiteral("127.0.0.1"));
        setOnvifPorts({onviftest::closedPort()});
    }

    QString settingsDir() const { return m_settingsDir.path(); }

    static void setOnvifPorts(const QList<int> &ports)
    {
        QVariantList list;
        for (int p : ports)
            list << p;
        QSettings store(camerastore::organization(), camerastore::application());
        store.setValue(QStringLiteral("onvif_ports"), list);
    }

    // Refuses to build the dialog unless it probes and listens on loopback only.
    static std::unique_ptr<searchdialog> makeDialog()
    {
        requireLoopback();
        auto dialog = std::make_unique<searchdialog>();
        dialog->onvifWaitMs = 500;
        return dialog;
    }

    static void requireLoopback()
    {
        const SearchSettings s = SearchSettings::load();
        const QHostAddress loopback(QHostAddress::LocalHost);
        if (s.discoveryAddress != loopback || s.bindAddress != loopback)
            qFatal("camera search would probe %s from %s: only 127.0.0.1 is allowed in tests",
                   qPrintable(s.discoveryAddress.toString()), qPrintable(s.bindAddress.toString()));
    }

    DiscoveryResponder discovery;

private:
    QTemporaryDir m_settingsDir;
};

} // namespace searchtest

#endif
