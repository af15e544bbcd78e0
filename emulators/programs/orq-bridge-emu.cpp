// The network-bridge emulator for the demo: serves the bridge protocol on
// 127.0.0.1 until SIGTERM or SIGINT. Prints the port it listens on.
#include "bridgeemulator.h"
#include "portoption.h"
#include "quitonsignal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Exits with 2 for a port option that can't be used and with 1 when listening or watching for
// signals fails; otherwise the result is that of the event loop.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orq-bridge-emu"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Network-bridge emulator on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("64000"));
    const QCommandLineOption targetsOption(QStringLiteral("targets"), QStringLiteral("Number of moving targets."),
                                           QStringLiteral("count"), QStringLiteral("5"));
    const QCommandLineOption shortOption(QStringLiteral("short-cloud"),
                                         QStringLiteral("Answer point-cloud requests with the 10-point form."));
    parser.addOptions({portOption, targetsOption, shortOption});
    // Ends the program by itself after --help or on an unknown option.
    parser.process(app);

    QTextStream err(stderr);
    quint16 port = 0;
    if (!readPortOption(parser, portOption, &port, err))
        return 2;
    BridgeEmulator emulator;
    // Scene and state are set before listen(), so the first client already meets the chosen
    // targets and cloud form.
    emulator.scene().setTargetCount(parser.value(targetsOption).toInt());
    emulator.state().setShortPointCloud(parser.isSet(shortOption));
    if (!emulator.listen(QHostAddress(QHostAddress::LocalHost), port)) {
        err << "cannot listen: " << emulator.errorString() << "\n";
        return 1;
    }
    // Done before the port is printed, so a script that waits for that line can send SIGTERM right
    // away.
    if (!quitOnTerminationSignals(app)) {
        err << "cannot watch for termination signals\n";
        return 1;
    }
    // Asks the emulator for the port, since with --port 0 the system picks it. The flush matters
    // when stdout is a pipe: the line would otherwise sit in the buffer while the event loop runs.
    QTextStream(stdout) << "bridge emulator listening on 127.0.0.1:" << emulator.port() << "\n" << Qt::flush;
    return app.exec();
}
