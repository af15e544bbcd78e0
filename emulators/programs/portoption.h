// The --port option of the emulator programs: a TCP port, 0 for any free one.
#ifndef ORQ_EMULATORS_PORTOPTION_H
#define ORQ_EMULATORS_PORTOPTION_H

#include <QCommandLineParser>
#include <QTextStream>

// False, with the reason on `err`, when the value is no port number.
inline bool readPortOption(const QCommandLineParser &parser, const QCommandLineOption &option,
                           quint16 *port, QTextStream &err)
{
    bool ok = false;
    const uint value = parser.value(option).toUInt(&ok);
    if (!ok || value > 65535) {
        err << "invalid port: " << parser.value(option) << "\n";
        return false;
    }
    *port = quint16(value);
    return true;
}

#endif
