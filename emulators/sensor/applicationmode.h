// The sensor application: binary request/reply frames, answered from the
// scene through the command table, with the armed faults applied.
#ifndef ORQ_APPLICATIONMODE_H
#define ORQ_APPLICATIONMODE_H

#include "commandtable.h"
#include "emulatormode.h"
#include "emulatorstats.h"
#include "sensorfaults.h"
#include "sensorwire.h"

#include <QObject>

class ApplicationMode : public QObject, public EmulatorMode {
public:
    // With an extended store the mode also answers the extended command set.
    ApplicationMode(EmulatorLine &line, SensorScene &scene, FaultTable &faults, EmulatorStats &stats,
                    ExtendedStore *extended = nullptr);
    void onBytes(const QByteArray &bytes) override;

    // Frame bytes of the reply to `request` with these faults (no timing).
    static QByteArray replyBytes(const sensorwire::Frame &request, const SensorReply &reply,
                                 const QVector<FaultSpec> &faults);

private:
    void answer(const sensorwire::Frame &request);
    void deliver(const QByteArray &bytes, const QVector<FaultSpec> &faults, std::function<void()> afterSend);
    void sendPieces(QByteArray bytes, int pieceSize, std::function<void()> afterSend);

    EmulatorLine &m_line;
    SensorScene &m_scene;
    FaultTable &m_faults;
    EmulatorStats &m_stats;
    ExtendedStore *m_extended;
    CommandTable m_table;
    sensorwire::FrameScanner m_scanner;
};

#endif
