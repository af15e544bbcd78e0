// The loopback RTSP server for the demo: serves "/h264" and "/mjpeg", and
// a camera with sound only, on 127.0.0.1 until SIGTERM or SIGINT. Prints the
// stream URLs.
#include "audioonlypeer.h"
#include "quitonsignal.h"
#include "rtspemulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orq-rtsp-emu"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("RTSP test server on 127.0.0.1 (TCP only)"));
    parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("Picture size: 640x480, 1280x720 or 720x576."),
                                        QStringLiteral("size"), QStringLiteral("640x480"));
    const QCommandLineOption userOption(QStringLiteral("user"),
                                        QStringLiteral("User name the streams ask for."), QStringLiteral("name"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("Password the streams ask for."),
                                            QStringLiteral("password"));
    const QCommandLineOption digestOption(QStringLiteral("digest"), QStringLiteral("Digest in place of Basic."));
    parser.addOptions({sizeOption, userOption, passwordOption, digestOption});
    parser.process(app);

    QTextStream err(stderr);
    const QStringList parts = parser.value(sizeOption).split(QLatin1Char('x'));
    const QSize size = parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
    if (size != QSize(640, 480) && size != QSize(1280, 720) && size != QSize(720, 576)) {
        err << "invalid size: " << parser.value(sizeOption) << "\n";
        return 2;
    }
    // Before GStreamer is set up: watched later, SIGTERM ended the program
    // without a clean stop.
    if (!quitOnTerminationSignals(app)) {
        err << "cannot watch for termination signals\n";
        return 1;
    }
    RtspEmulator emulator;
    emulator.setPictureSize(size);
    if (parser.isSet(userOption) || parser.isSet(passwordOption))
        emulator.setCredentials(parser.isSet(digestOption) ? RtspEmulator::Auth::Digest : RtspEmulator::Auth::Basic,
                                parser.value(userOption), parser.value(passwordOption));
    AudioOnlyPeer soundOnly;
    if (!emulator.start() || !soundOnly.listen()) {
        err << "cannot listen on 127.0.0.1\n";
        return 1;
    }
    // The credentials are the caller's own; the printed URLs leave them out.
    QTextStream out(stdout);
    for (const char *mount : {"/h264", "/mjpeg"})
        out << "rtsp emulator serving " << emulator.url(QLatin1String(mount)) << "\n";
    out << "rtsp emulator serving " << soundOnly.url() << " (sound only)\n";
    out << Qt::flush;
    const int result = app.exec();
    emulator.stop();
    return result;
}
