// "COM<n>" names on every platform. On Linux a COM name is a link in a port
// directory: $ORQ_COMPORT_DIR when set, else "comports" under the per-user
// runtime location (mode 0700), where every serial device Qt knows gets a
// link of its own. On Windows the names pass through unchanged.
#ifndef ORQ_PORTNAMES_H
#define ORQ_PORTNAMES_H

#include <QList>
#include <QString>

struct OrqPortInfo {
    QString name;          // "COM7"
    quint8 number = 0;     // 7
    QString systemPath;    // what QSerialPort opens
    QString description;   // "pseudo-terminal" where the system reports none
    QString manufacturer;
    QString serialNumber;
};

// "COM" followed by 1 to 255 in decimal, nothing else.
bool orqParseComPort(const QString &text, quint8 *number);
QString orqComPortName(quint8 number);

// The directory of COM links (Linux); created when missing. Empty when it
// cannot be made safe (not ours, or open to others).
QString orqPortDirectory();
// The device to open for a COM name; an unknown name gives a path that
// does not open.
QString orqPortDevicePath(const QString &comName);
// One entry per COM name, in numeric order.
QList<OrqPortInfo> orqListPorts();

#endif
