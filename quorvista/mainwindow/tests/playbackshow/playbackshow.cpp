// Test equipment: the program's window playing a recording, with the
// control bar beside it, so that playback can be looked at
// (scripts/screenshot.sh). Writes 20 s of an emulated scene at the sensor's
// 50 ms pace first, puts it into the recent list and picks it there, as a
// user would.
// Writes settings: run it with HOME pointing at a scratch directory.
#include "mainwrapper.h"
#include "playbackcontrol.h"
#include "recfileheader.h"
#include "sensorscene.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <cstring>

namespace {

QString recordScene(const QString &path)
{
    recHeader_t header;
    std::memset(&header, 0, sizeof header);
    header.softwareMajor = 1;
    header.softwareMinorDigits = 3;
    header.softwareMinor = 9;
    header.productCode = 7318;
    header.firmwareVersion = {2, 3, 14};
    header.bootloaderVersion = {1, 3, 2};
    header.serialNumber = 73180042;
    header.payloadLength = ORQ7318_FRAME_PAIR_SIZE;

    SensorScene scene(12);
    quint64 now_us = 0;
    scene.setClock([&now_us] { return now_us; });
    QByteArray file = recfile::writeHeader(header);
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    for (int k = 0; k < 400; ++k, now_us += 50000) {
        char stamp[recfile::StampSize];
        qToLittleEndian<qint64>(start + qint64(now_us / 1000), stamp);
        const ORQ7318_PointCloud_kt cloud = scene.pointCloud();
        const ORQ7318_RangeProfile_kt profile = scene.rangeProfile();
        file.append(stamp, recfile::StampSize);
        file.append(reinterpret_cast<const char *>(&cloud), sizeof cloud);
        file.append(reinterpret_cast<const char *>(&profile), sizeof profile);
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size() ? path : QString();
}

playbackControl *controlBar()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *bar = qobject_cast<playbackControl *>(w))
            return bar;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString recording = recordScene(dir.filePath(QStringLiteral("drive.bin")));
    QSettings(QStringLiteral("Korvanex GmbH"), QStringLiteral("Kelptromonic"))
        .setValue(QStringLiteral("playbackfiles"), QStringList({recording}));

    auto *window = new mainwrapper;
    window->show();
    QTimer::singleShot(500, window, [window] {
        window->setGeometry(0, 0, 1350, 1000);
        window->findChild<QAction *>(QStringLiteral("actionPlayback"))->trigger();
        playbackControl *bar = controlBar();
        if (!bar)
            return;
        bar->move(1360, 40);
        bar->findChild<QComboBox *>(QStringLiteral("cbFile"))->setCurrentIndex(1);
        bar->findChild<QToolButton *>(QStringLiteral("bStart"))->click();
    });
    const int result = app.exec();
    delete window;
    return result;
}
