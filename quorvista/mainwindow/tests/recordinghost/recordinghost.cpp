// Test equipment: the main window connected to an in-process bridge
// emulator on 127.0.0.1 and recording its frames ("recording"), or with its
// about box open ("about"), for a look with scripts/screenshot.sh. Runs in
// a private home and temporary directory; what it recorded is dropped at the end.
#include "bridgeemulator.h"
#include "bridgesettings.h"
#include "dialogseam.h"
#include "mainwindow.h"
#include "quitonsignal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path() + QStringLiteral("/run")));
    QDir(home.path()).mkpath(QStringLiteral("tmp"));
    qputenv("TMPDIR", QFile::encodeName(home.path() + QStringLiteral("/tmp")));
    const bool about = argc > 1 && std::strcmp(argv[1], "about") == 0;

    QApplication app(argc, argv);
    // The screenshot ends it with SIGTERM: the window then stops the
    // recording, and every save dialog is answered with cancel.
    quitOnTerminationSignals(app);
    DialogScript cancelEverything;
    BridgeEmulator bridge;
    if (!bridge.listen())
        return 1;
    {
        QSettings settings(QStringLiteral("Korvanex"), QStringLiteral("ORQ_Quorvista"));
        settings.setValue(QLatin1String(bridgesettings::kAddressKey), QStringLiteral("127.0.0.1"));
        settings.setValue(QLatin1String(bridgesettings::kPortKey), bridge.port());
    }
    MainWindow window;
    window.resize(1400, 850);
    window.show();
    if (about) {
        QTimer::singleShot(200, &window, [&window] {
            window.findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
        });
    } else {
        window.findChild<QPushButton *>(QStringLiteral("pushButtonWifiConnect"))->click();
        auto *record = window.findChild<QAction *>(QStringLiteral("actionRecord"));
        auto *poll = new QTimer(&window);
        QObject::connect(poll, &QTimer::timeout, &window, [record, poll] {
            if (!record->isEnabled())
                return;
            poll->stop();
            record->trigger();
        });
        poll->start(100);
    }
    return app.exec();
}
