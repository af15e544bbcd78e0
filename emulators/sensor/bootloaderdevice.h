// The emulated sensor's serial bootloader: what it says, which faults it
// plays and what it has received. Shared by the test (or demo program) and
// the bootloader mode on the emulator's thread; all members are thread-safe.
//
// Blocks are counted from 1 over the whole transfer (block 257 carries
// number 1 again).
#ifndef ORQ_BOOTLOADERDEVICE_H
#define ORQ_BOOTLOADERDEVICE_H

#include "emulatormode.h"
#include "orq7318.h"

#include <QByteArray>
#include <QMutex>
#include <memory>

class SensorScene;

enum class BootBanner {
    Xwr6843,       // "XWR6843 Bootloader"
    Truv9174,      // "tRUV-9174 Bootloader"
    XwrSblUart,    // "XWR_SBL_UART"
    XwrlSblUart,   // "XWRL_SBL_UART"
    WordOnly,      // only "Bootloader": not recognised
    NulBefore      // a NUL before "XWR6843 Bootloader": hidden from a text search
};

// What becomes of one of the three answer texts (Error: "Error: operation failed" instead).
enum class BootAnswer { Normal, Missing, Error };

struct BootloaderFaults {
    BootAnswer updateAck = BootAnswer::Normal;     // "start firmware update selected"
    BootAnswer transferStart = BootAnswer::Normal; // "Start the image download ..."
    BootAnswer loadComplete = BootAnswer::Normal;  // "load firmware completed"
    bool truncatedVersion = false;                 // "<banner> v1.005" and no more
    bool splitAnswers = false;                     // each answer text in two pieces, a gap between
    int nakBlock = 0;                              // NAK this block ...
    int nakCount = 0;                              // ... this many times
    int cancelBlock = 0;                           // CAN instead of an answer
    int stallBlock = 0;                            // from this block on nothing is answered
    int lateAckBlock = 0;                          // first copy kept but unanswered: the sender repeats it
    int nakEotCount = 0;                           // NAK the first EOTs
};

struct BootloaderTiming { // milliseconds before the line's time scale
    int eraseMs = 2000;
    int flashWriteMs = 500;   // between the EOT's ACK and the completion text
    int crcRequestMs = 1000;  // 'C' interval until the first block
    int splitGapMs = 250;
};

struct BootloaderSettings {
    BootBanner banner = BootBanner::Xwr6843;
    BootloaderFaults faults;
    BootloaderTiming timing;
    ORQ7318_Version_kt loadedFirmware = {2, 0, 3}; // reported by the application after a load
    bool startsAfterLoad = false; // the application runs right after "load firmware completed"
};

struct BootloaderReport {
    QByteArray image;         // as received: whole blocks, the zero fill included
    bool loadCompleted = false;
    int blockTransmissions = 0; // every STX block that arrived, repeats and bad ones included
    int eots = 0;
};

class BootloaderDevice : public std::enable_shared_from_this<BootloaderDevice> {
public:
    static std::shared_ptr<BootloaderDevice> create();

    // Makes bootloader modes that play this device.
    EmulatorModeFactory modeFactory();

    // Read by a mode when it starts.
    void setSettings(const BootloaderSettings &settings);
    BootloaderSettings settings() const;

    // "start" or "reset" after a completed load puts the loaded firmware
    // version into this scene's identification.
    void setScene(SensorScene *scene);

    BootloaderReport report() const;

    // Banner line text (no line end).
    static QByteArray bannerText(BootBanner banner);

    // Used by the mode.
    void beginTransfer();
    void storeBlock(int index, const QByteArray &data);
    void countBlock();
    void countEot();
    void completeLoad();
    void applicationStarts();

private:
    BootloaderDevice() = default;

    mutable QMutex m_mutex;
    BootloaderSettings m_settings;
    SensorScene *m_scene = nullptr;
    BootloaderReport m_report;
};

#endif
