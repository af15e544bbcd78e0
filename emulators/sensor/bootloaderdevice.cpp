/*
 * Holds the settings, the scene and the transfer report that a controlling thread shares with the
 * bootloader mode, with one mutex around each access. The mode reads the settings when it starts,
 * resets the report with beginTransfer, then fills it block by block until completeLoad. Only
 * after that does applicationStarts change the scene.
 */
#include "bootloaderdevice.h"

#include "bootloadermode.h"
#include "sensorscene.h"

#include <QMutexLocker>

std::shared_ptr<BootloaderDevice> BootloaderDevice::create()
{
    return std::shared_ptr<BootloaderDevice>(new BootloaderDevice);
}

EmulatorModeFactory BootloaderDevice::modeFactory()
{
    std::shared_ptr<BootloaderDevice> self = shared_from_this();
    return [self](EmulatorLine &line) -> std::unique_ptr<EmulatorMode> {
        return std::make_unique<BootloaderMode>(line, self);
    };
}

QByteArray BootloaderDevice::bannerText(BootBanner banner)
{
    switch (banner) {
    case BootBanner::Xwr6843:
        return "XWR6843 Bootloader";
    case BootBanner::Truv9174:
        return "tRUV-9174 Bootloader";
    case BootBanner::XwrSblUart:
        return "XWR_SBL_UART";
    case BootBanner::XwrlSblUart:
        return "XWRL_SBL_UART";
    case BootBanner::WordOnly:
        return "Bootloader";
    case BootBanner::NulBefore:
        // The explicit length counts the NUL and the 18 characters after it; without it the text
        // would end at the NUL and be empty.
        return QByteArray("\0XWR6843 Bootloader", 19);
    }
    return QByteArray();
}

void BootloaderDevice::setSettings(const BootloaderSettings &settings)
{
    QMutexLocker lock(&m_mutex);
    m_settings = settings;
}

BootloaderSettings BootloaderDevice::settings() const
{
    QMutexLocker lock(&m_mutex);
    return m_settings;
}

void BootloaderDevice::setScene(SensorScene *scene)
{
    QMutexLocker lock(&m_mutex);
    m_scene = scene;
}

BootloaderReport BootloaderDevice::report() const
{
    QMutexLocker lock(&m_mutex);
    return m_report;
}

void BootloaderDevice::beginTransfer()
{
    QMutexLocker lock(&m_mutex);
    m_report = BootloaderReport();
}

void BootloaderDevice::storeBlock(int index, const QByteArray &data)
{
    QMutexLocker lock(&m_mutex);
    // Blocks of equal size are assumed: block 3 of 1024 bytes goes to offset 2048 and grows the
    // image to 3072.
    const int offset = (index - 1) * data.size();
    if (m_report.image.size() < offset + data.size())
        m_report.image.resize(offset + data.size());
    m_report.image.replace(offset, data.size(), data);
}

void BootloaderDevice::countBlock()
{
    QMutexLocker lock(&m_mutex);
    ++m_report.blockTransmissions;
}

void BootloaderDevice::countEot()
{
    QMutexLocker lock(&m_mutex);
    ++m_report.eots;
}

void BootloaderDevice::completeLoad()
{
    QMutexLocker lock(&m_mutex);
    m_report.loadCompleted = true;
}

void BootloaderDevice::applicationStarts()
{
    QMutexLocker lock(&m_mutex);
    if (!m_scene || !m_report.loadCompleted)
        return;
    // The scene is called with m_mutex held, so it must not call back into this device. Only the
    // firmware version changes; the other identification fields are written back as read.
    ORQ7318_Identification_kt identification = m_scene->identification();
    identification.firmwareVersion = m_settings.loadedFirmware;
    m_scene->setIdentification(identification);
}
