// The emulated sensor's command dispatch: one entry per command.
#ifndef ORQ_COMMANDTABLE_H
#define ORQ_COMMANDTABLE_H

#include "emulatormode.h"
#include "sensorscene.h"

#include <QByteArray>
#include <QHash>
#include <cstring>
#include <functional>

// The sensor's own error codes in its error replies.
enum : quint32 {
    SENSOR_CODE_UNKNOWN_COMMAND = 1,
    SENSOR_CODE_BAD_PARAMETER = 2
};

class ExtendedStore;

struct CommandContext {
    SensorScene &scene;
    EmulatorLine &line;
    ExtendedStore *extended = nullptr; // state of the extended commands, when present
};

struct SensorReply {
    quint32 errorCode = 0;         // non-zero: an error reply with this code
    QByteArray payload;
    std::function<void()> afterSend; // runs once the reply is queued (or withheld)
};

using CommandHandler = SensorReply (*)(CommandContext &context, const QByteArray &request);

class CommandTable {
public:
    void add(quint16 command, CommandHandler handler) { m_handlers.insert(command, handler); }
    CommandHandler find(quint16 command) const { return m_handlers.value(command, nullptr); }

private:
    QHash<quint16, CommandHandler> m_handlers;
};

// The commands every sensor answers; further sets add their own entries.
void addCoreCommands(CommandTable &table);

// Reply helpers for the handlers.
template <typename T>
SensorReply recordReply(const T &record)
{
    return {0, QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(T))), {}};
}

inline SensorReply errorReply(quint32 code) { return {code, {}, {}}; }

// A request carrying exactly one record; false when its length is wrong.
template <typename T>
bool requestRecord(const QByteArray &request, T *record)
{
    if (request.size() != int(sizeof(T)))
        return false;
    std::memcpy(record, request.constData(), sizeof(T));
    return true;
}

#endif
