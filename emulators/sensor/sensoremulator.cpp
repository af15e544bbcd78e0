#include "sensoremulator.h"

#include "applicationmode.h"
#include "ptyrate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

SensorEmulator::SensorEmulator()
{
    m_thread.setObjectName(QStringLiteral("sensor-emulator"));
}

SensorEmulator::~SensorEmulator()
{
    stop();
}

void SensorEmulator::setBootloaderFactory(EmulatorModeFactory factory)
{
    m_bootloaderFactory = std::move(factory);
}

std::unique_ptr<EmulatorMode> SensorEmulator::makeMode(EmulatorModeKind kind, EmulatorLine &line)
{
    if (kind == EmulatorModeKind::Bootloader)
        return m_bootloaderFactory ? m_bootloaderFactory(line) : nullptr;
    return std::make_unique<ApplicationMode>(line, m_scene, m_faults, m_stats, &m_extended);
}

bool SensorEmulator::start(const Options &options)
{
    stop();
    struct termios raw;
    cfmakeraw(&raw);
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_error = QStringLiteral("openpty failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // The emulator keeps the slave open so that its master never sees a hang-up.
    ptySetRate(m_slave, options.baudRate);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_devicePath = QString::fromLocal8Bit(name);

    m_linkPath = QDir(options.portDir).filePath(QStringLiteral("COM%1").arg(options.port));
    QDir().mkpath(options.portDir);
    if (QFileInfo(m_linkPath).isSymLink() || QFileInfo::exists(m_linkPath))
        QFile::remove(m_linkPath);
    if (!QFile::link(m_devicePath, m_linkPath)) {
        m_error = QStringLiteral("cannot link %1").arg(m_linkPath);
        m_linkPath.clear();
        stop();
        return false;
    }

    PtyLine::Settings settings;
    settings.baudRate = options.baudRate;
    settings.paced = options.paced;
    settings.garbageOnRateMismatch = options.garbageOnRateMismatch;
    settings.timeScale = options.timeScale;
    m_line = new PtyLine(m_master, settings, [this](EmulatorModeKind kind, EmulatorLine &line) {
        return makeMode(kind, line);
    });
    m_line->moveToThread(&m_thread);
    m_thread.start();
    const EmulatorModeKind first = options.startInBootloader ? EmulatorModeKind::Bootloader : EmulatorModeKind::Application;
    PtyLine *line = m_line;
    QMetaObject::invokeMethod(m_line, [line, first] { line->begin(first); }, Qt::BlockingQueuedConnection);
    return true;
}

void SensorEmulator::stop()
{
    if (m_line) {
        PtyLine *line = m_line;
        QMetaObject::invokeMethod(m_line, [line] { delete line; }, Qt::BlockingQueuedConnection);
        m_line = nullptr;
        m_thread.quit();
        m_thread.wait();
    }
    if (!m_linkPath.isEmpty()) {
        // Only our own link: another emulator may have taken the name since.
        if (QFileInfo(m_linkPath).symLinkTarget() == m_devicePath)
            QFile::remove(m_linkPath);
        m_linkPath.clear();
    }
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

void SensorEmulator::injectFault(int command, SensorFault kind, FaultRepeat repeat, qint64 value)
{
    m_faults.arm(command, {kind, repeat, value});
}

quint32 SensorEmulator::baudRate() const
{
    return m_line ? m_line->baudRate() : 0;
}

void SensorEmulator::setBaudRate(quint32 rate)
{
    if (m_line)
        m_line->setBaudRate(rate);
}

EmulatorModeKind SensorEmulator::mode() const
{
    return m_line ? m_line->modeKind() : EmulatorModeKind::Application;
}

QList<ReceivedChunk> SensorEmulator::receivedLog() const
{
    return m_line ? m_line->receivedLog() : QList<ReceivedChunk>();
}

QByteArray SensorEmulator::receivedBytes() const
{
    QByteArray all;
    for (const ReceivedChunk &chunk : receivedLog()) {
        if (chunk.understood)
            all.append(chunk.bytes);
    }
    return all;
}

void SensorEmulator::clearLog()
{
    if (m_line)
        m_line->clearLog();
}

void SensorEmulator::sendUnsolicited(const QByteArray &bytes)
{
    if (!m_line)
        return;
    PtyLine *line = m_line;
    QMetaObject::invokeMethod(m_line, [line, bytes] { line->sendUnsolicited(bytes); }, Qt::BlockingQueuedConnection);
}
