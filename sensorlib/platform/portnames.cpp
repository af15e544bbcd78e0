/*
 * Maps COM names to serial devices and lists the ports. On Windows the system's own names are
 * used. Elsewhere a directory of COM links stands in for them: known devices are given links
 * there, and both the listing and the path lookup resolve names through these links. The directory
 * comes from ORQ_COMPORT_DIR or lies in the user's runtime location.
 */
#include "portnames.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSerialPortInfo>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int MAX_COM_NUMBER = 255;
const char PSEUDO_TERMINAL[] = "pseudo-terminal";

#ifndef Q_OS_WIN

const char PORT_DIR_ENV[] = "ORQ_COMPORT_DIR";

// A directory others can write into could hold a planted link that steers
// the program to another device.
bool makePrivate(const QString &path)
{
    const QByteArray local = QFile::encodeName(path);
    if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    // lstat looks at the entry itself, so a link in place of the directory is refused; an existing
    // directory also has to belong to the effective user.
    if (::lstat(local.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 0077) != 0 && ::chmod(local.constData(), 0700) != 0)
        return false;
    return true;
}

// COM number -> link target, for every COM link in the directory.
QMap<int, QString> readLinks(const QString &dir)
{
    QMap<int, QString> links;
    // QDir::System brings in links to device nodes and broken links, which QDir::Files alone
    // leaves out.
    const QFileInfoList entries = QDir(dir).entryInfoList(QStringList() << "COM*", QDir::System | QDir::Files
                                                                                  | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        quint8 number = 0;
        if (!orqParseComPort(entry.fileName(), &number) || !entry.isSymLink())
            continue;
        links.insert(number, entry.symLinkTarget());
    }
    return links;
}

// Gives every serial device Qt lists a link with the lowest free number.
void linkKnownDevices(const QString &dir)
{
    // Broken links stay in this map and keep their numbers taken, though their canonical target is
    // empty. Comparing canonical paths lets two names of one device count as the same.
    QMap<int, QString> links = readLinks(dir);
    QStringList targets;
    for (const QString &target : qAsConst(links))
        targets << QFileInfo(target).canonicalFilePath();
    int next = 1;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts()) {
        const QString device = QFileInfo(port.systemLocation()).canonicalFilePath();
        if (device.isEmpty() || targets.contains(device))
            continue;
        while (next <= MAX_COM_NUMBER && links.contains(next))
            ++next;
        if (next > MAX_COM_NUMBER)
            return;
        if (QFile::link(device, dir + QLatin1Char('/') + orqComPortName(quint8(next)))) {
            links.insert(next, device);
            targets << device;
        }
    }
}

#endif

} // namespace

bool orqParseComPort(const QString &text, quint8 *number)
{
    // Four to six characters admit COM1 to COM255 and limit the number to three digits, so value
    // cannot overflow.
    if (!text.startsWith(QLatin1String("COM")) || text.size() < 4 || text.size() > 6)
        return false;
    int value = 0;
    for (int i = 3; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    // Without leading zeros each number has a single spelling: COM7 is accepted, COM07 is not.
    if (text.at(3) == QLatin1Char('0') || value < 1 || value > MAX_COM_NUMBER)
        return false;
    if (number)
        *number = quint8(value);
    return true;
}

QString orqComPortName(quint8 number)
{
    return QStringLiteral("COM%1").arg(number);
}

#ifdef Q_OS_WIN

QString orqPortDirectory()
{
    return QString();
}

QString orqPortDevicePath(const QString &comName)
{
    return comName;
}

QList<OrqPortInfo> orqListPorts()
{
    // The map sorts the ports by number, so COM10 comes after COM9.
    QMap<int, OrqPortInfo> byNumber;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts()) {
        OrqPortInfo info;
        if (!orqParseComPort(port.portName(), &info.number))
            continue;
        info.name = port.portName();
        info.systemPath = port.portName();
        info.description = port.description().isEmpty() ? QString::fromLatin1(PSEUDO_TERMINAL) : port.description();
        info.manufacturer = port.manufacturer();
        info.serialNumber = port.serialNumber();
        byNumber.insert(info.number, info);
    }
    return byNumber.values();
}

#else

QString orqPortDirectory()
{
    // A directory named here is used as it stands: it is neither created nor filled with links for
    // the known devices.
    const QString fromEnv = qEnvironmentVariable(PORT_DIR_ENV);
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    const QString dir = runtime + QStringLiteral("/comports");
    return makePrivate(dir) ? dir : QString();
}

QString orqPortDevicePath(const QString &comName)
{
    quint8 number = 0;
    const QString dir = orqPortDirectory();
    // The made-up path gives the caller something to open that fails like a missing device,
    // instead of an empty name.
    if (!orqParseComPort(comName, &number) || dir.isEmpty())
        return QStringLiteral("/nonexistent/") + comName;
    const QString link = dir + QLatin1Char('/') + comName;
    // New links are made only if the wanted one is missing, so an existing number keeps its
    // device.
    if (!QFileInfo(link).isSymLink() && qEnvironmentVariableIsEmpty(PORT_DIR_ENV))
        linkKnownDevices(dir);
    const QString device = QFileInfo(link).canonicalFilePath();
    // A broken link has no canonical path; the link itself is returned then, and the open reports
    // the failure.
    return device.isEmpty() ? link : device;
}

QList<OrqPortInfo> orqListPorts()
{
    QList<OrqPortInfo> ports;
    const QString dir = orqPortDirectory();
    if (dir.isEmpty())
        return ports;
    if (qEnvironmentVariableIsEmpty(PORT_DIR_ENV))
        linkKnownDevices(dir);

    // Keyed by canonical path to match the resolved links below.
    QMap<QString, QSerialPortInfo> known;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        known.insert(QFileInfo(port.systemLocation()).canonicalFilePath(), port);

    const QMap<int, QString> links = readLinks(dir);
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        OrqPortInfo info;
        info.number = quint8(it.key());
        info.name = orqComPortName(info.number);
        const QString link = dir + QLatin1Char('/') + info.name;
        const QString device = QFileInfo(link).canonicalFilePath();
        info.systemPath = device.isEmpty() ? link : device;
        // A device Qt does not list, such as a pseudo-terminal, yields an empty port entry, and
        // the description falls back to PSEUDO_TERMINAL.
        const QSerialPortInfo port = known.value(device);
        info.description = port.description();
        info.manufacturer = port.manufacturer();
        info.serialNumber = port.serialNumber();
        if (info.description.isEmpty())
            info.description = QString::fromLatin1(PSEUDO_TERMINAL);
        ports << info;
    }
    return ports;
}

#endif
