// Demo: an emulated sensor linked as COM<port> in a port directory, until
// SIGTERM or SIGINT; then the link goes.
//   orq-sensor-emu --dir D --port 3 --rate 115200 --product 7318 --targets 5 --pace
//   [--max-range M] [--bin-width W]
#include "bootloaderdevice.h"
#include "quitonsignal.h"
#include "sensoremulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// Checks all options before anything is created, then sets up the scene, starts the emulator and
// runs until a signal ends the event loop. Exits with 2 for bad options and with 1 when the signal
// watch or the start fails.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orq-sensor-emu"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Emulated ORQ7318 sensor on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Port directory for the COM link."),
                                       QStringLiteral("dir"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("COM port number (1-255)."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption rateOption(QStringLiteral("rate"), QStringLiteral("The sensor's line rate."),
                                        QStringLiteral("baud"), QStringLiteral("115200"));
    const QCommandLineOption productOption(QStringLiteral("product"), QStringLiteral("Product code."),
                                           QStringLiteral("code"), QStringLiteral("7318"));
    const QCommandLineOption targetsOption(QStringLiteral("targets"), QStringLiteral("Moving targets (0-100)."),
                                           QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption maxRangeOption(QStringLiteral("max-range"),
                                            QStringLiteral("Targets move between 0.5 m and this range (m)."),
                                            QStringLiteral("m"), QStringLiteral("40"));
    // With both defaults the spacing is 40 / 255, about 0.157 m.
    const QCommandLineOption binWidthOption(QStringLiteral("bin-width"),
                                            QStringLiteral("Range-profile bin spacing in m (0: max range / 255)."),
                                            QStringLiteral("m"), QStringLiteral("0"));
    // At 115200 baud, 10 bits per byte come to 11520 bytes a second.
    const QCommandLineOption paceOption(QStringLiteral("pace"), QStringLiteral("Send at 10 bits per byte."));
    const QCommandLineOption garbageOption(QStringLiteral("garbage"),
                                           QStringLiteral("Send noise, not silence, at a wrong host rate."));
    const QCommandLineOption bootOption(QStringLiteral("bootloader"), QStringLiteral("Start in the bootloader."));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
                                        QStringLiteral("Start mode: app (default) or boot."), QStringLiteral("mode"),
                                        QStringLiteral("app"));
    parser.addOptions({dirOption, portOption, rateOption, productOption, targetsOption, maxRangeOption,
                       binWidthOption, paceOption, garbageOption, bootOption, modeOption});
    parser.process(app);

    SensorEmulator::Options options;
    options.portDir = parser.value(dirOption);
    bool ok = !options.portDir.isEmpty();
    // Each conversion overwrites numberOk, so it must be folded into ok before the next one runs.
    // ok never turns true again, and one message covers whatever failed.
    bool numberOk = false;
    options.port = parser.value(portOption).toInt(&numberOk);
    ok = ok && numberOk && options.port >= 1 && options.port <= 255;
    // toUInt() refuses a minus sign but takes 0, which needs its own test.
    options.baudRate = parser.value(rateOption).toUInt(&numberOk);
    ok = ok && numberOk && options.baudRate > 0;
    const quint32 product = parser.value(productOption).toUInt(&numberOk);
    ok = ok && numberOk;
    const int targets = parser.value(targetsOption).toInt(&numberOk);
    ok = ok && numberOk && targets >= 0 && targets <= ORQ7318_MAX_POINTS;
    const double maxRange = parser.value(maxRangeOption).toDouble(&numberOk);
    ok = ok && numberOk && maxRange > 0.5 && maxRange <= 1000;
    const double binWidth = parser.value(binWidthOption).toDouble(&numberOk);
    // 0 is allowed here, as it asks for the spacing derived from the maximum range.
    ok = ok && numberOk && binWidth >= 0 && binWidth <= 100;
    const QString mode = parser.value(modeOption);
    ok = ok && (mode == QLatin1String("app") || mode == QLatin1String("boot"));
    if (!ok) {
        std::fprintf(stderr, "orq-sensor-emu: --dir is required; --port 1-255, --rate, --product and --targets "
                             "0-100 take numbers, --max-range above 0.5 up to 1000 m, --bin-width 0 to 100 m; "
                             "--mode is app or boot\n");
        return 2;
    }
    options.paced = parser.isSet(paceOption);
    options.garbageOnRateMismatch = parser.isSet(garbageOption);
    // Either option is enough: --bootloader wins even when --mode says app.
    options.startInBootloader = parser.isSet(bootOption) || mode == QLatin1String("boot");

    // Watched before the emulator starts, so that a signal sent while it runs ends the event loop
    // and stop() is reached, in place of the process being killed on the spot.
    if (!quitOnTerminationSignals(app))
        return 1;

    SensorEmulator emulator;
    std::shared_ptr<BootloaderDevice> bootloader = BootloaderDevice::create();
    // Needs the emulator's scene, so the emulator is created first. The bootloader gets a pointer
    // to the scene that is configured below.
    bootloader->setScene(&emulator.scene());
    // Must come before start(), since options.startInBootloader may ask for the bootloader from
    // the very beginning.
    emulator.setBootloaderFactory(bootloader->modeFactory());
    // The limits first: the targets are spread over them.
    emulator.scene().setRangeLimits(0.5f, float(maxRange));
    // Narrowed to float only after the range checks were made on the double.
    emulator.scene().setBinWidth(float(binWidth));
    emulator.scene().setTargetCount(targets);
    emulator.scene().setProductCode(product);
    // The scene is complete by now, so the first data sent already has the chosen limits, targets
    // and product code.
    if (!emulator.start(options)) {
        std::fprintf(stderr, "orq-sensor-emu: %s\n", qPrintable(emulator.errorString()));
        return 1;
    }
    // Shows the COM link and the device it leads to; both are asked for only after start() has
    // succeeded.
    std::printf("%s -> %s\n", qPrintable(emulator.linkPath()), qPrintable(emulator.devicePath()));
    // Pushes the line out before the event loop blocks, for a script that reads it through a pipe.
    std::fflush(stdout);
    // Kept in a variable so that stop() can run between the end of the event loop and the return.
    const int result = app.exec();
    emulator.stop();
    return result;
}
