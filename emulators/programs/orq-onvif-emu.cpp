// The ONVIF camera responder for the demo: answers the device and media
// requests on 127.0.0.1 until SIGTERM or SIGINT. Prints the port it
// listens on. Credentials come from the options (none: empty ones).
#include "onvifresponder.h"
#include "portoption.h"
#include "quitonsignal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orq-onvif-emu"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ONVIF camera responder on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("User name the camera accepts."),
                                        QStringLiteral("name"));
    const QCommandLineOption passwordOption(QStringLiteral("password-env"),
                                            QStringLiteral("Environment variable that holds the password."),
                                            QStringLiteral("variable"));
    const QCommandLineOption uriOption(QStringLiteral("stream-uri"), QStringLiteral("Stream address it reports."),
                                       QStringLiteral("uri"), QStringLiteral("rtsp://127.0.0.1:8554/live"));
    parser.addOptions({portOption, userOption, passwordOption, uriOption});
    parser.process(app);

    QTextStream err(stderr);
    quint16 port = 0;
    if (!readPortOption(parser, portOption, &port, err))
        return 2;
    OnvifResponder responder;
    // The password is taken from the environment, so it shows in no process list.
    const QString password = parser.isSet(passwordOption)
        ? qEnvironmentVariable(parser.value(passwordOption).toLocal8Bit().constData())
        : QString();
    responder.state().setCredentials(parser.value(userOption), password);
    responder.state().setStreamUri(parser.value(uriOption));
    if (!responder.listen(QHostAddress(QHostAddress::LocalHost), port)) {
        err << "cannot listen: " << responder.errorString() << "\n";
        return 1;
    }
    if (!quitOnTerminationSignals(app)) {
        err << "cannot watch for termination signals\n";
        return 1;
    }
    QTextStream(stdout) << "ONVIF responder listening on " << responder.url() << "\n" << Qt::flush;
    return app.exec();
}
