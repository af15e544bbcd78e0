/*
 * Builds the extended command set from two tables, one of stored blocks and one of triggers, plus
 * a few handlers written out by hand. Templates turn each table row into its own handler. A
 * handler first notes the request in the extended store, then checks its size, then answers from
 * the store or, for the range offset, from the scene.
 */
#include "extendedcommands.h"

#include "extendedstore.h"

#include <QtEndian>
#include <utility>

namespace {

// A block the sensor keeps: `set` stores what `get` answers, per index.
struct BlockCommand {
    quint16 get;
    quint16 set;       // 0: read only
    int size;
    int indexSize;     // 0, 1 (u8) or 4 (u32), behind the block in a set request
};

// A row's position is the template argument of its handlers. For the row of 0x0AD4, a get request
// is 1 index byte and a set request is 26 + 1 = 27 bytes.
constexpr BlockCommand kBlocks[] = {
    {0x0FD4, 0x0FD5, 22, 0},   {0x10D4, 0x10D5, 74, 0},   {0x01D6, 0x01D7, 4, 0},    {0x02D6, 0, 6, 0},
    {0x03D6, 0, 6, 0},         {0x05D6, 0, 32, 0},        {0x06D6, 0x06D7, 4, 0},    {0x07D6, 0x07D7, 4, 0},
    {0x08D6, 0x08D7, 1, 0},    {0x05D4, 0, 750, 0},       {0x0AD4, 0x0AD5, 26, 1},   {0x0CD4, 0x0CD5, 115, 1},
    {0x0CD6, 0x0CD7, 120, 4},  {0x0DD4, 0x0DD5, 67, 1},   {0x0ED4, 0x0ED5, 1, 0},    {0x0FD6, 0x0FD7, 2048, 0},
    {0x10D6, 0x10D7, 4, 0},    {0x11D4, 0x11D5, 11, 0},   {0x11D6, 0x11D7, 4, 0},    {0x12D4, 0x12D5, 70, 0},
    {0x02D8, 0, 12, 0},        {0x16D4, 0, 2128, 0},
};

// Commands that only trigger something; the request must have this size.
struct Trigger {
    quint16 command;
    int requestSize;
};
constexpr Trigger kTriggers[] = {{0xFFD3, 0}, {0x00D7, 0}, {0xFFD7, 0}, {0x00D9, 5}};

constexpr quint16 kSelect = 0x0ED4;
constexpr quint16 kSelectedRecord = 0x0DD6;
constexpr int kRecordSize = 120;
constexpr quint16 kListByRequest = 0x01D8;
constexpr int kListRequestSize = 16;
constexpr int kListSize = 26;

// Callers have already checked the size, so the final 0 serves commands without an index.
quint32 indexOf(const QByteArray &bytes)
{
    if (bytes.size() == 1)
        return quint8(bytes.at(0));
    if (bytes.size() == 4)
        return qFromLittleEndian<quint32>(bytes.constData());
    return 0;
}

// The stored block, or the command's own filler until one is stored.
SensorReply storedReply(const ExtendedStore &store, quint16 command, quint32 index, int size)
{
    QByteArray bytes = store.block(command, index);
    // Null, not empty, is the sign that nothing is stored. The filler varies with command and
    // index: 0x0AD4 with index 1 passes 0x0AD5.
    if (bytes.isNull())
        bytes = ExtendedStore::pattern(size, int(command ^ index));
    return {0, bytes, {}};
}

// CommandHandler is a bare function pointer with no room for a table row, so the row number is
// compiled in.
template <int I>
SensorReply getBlock(CommandContext &context, const QByteArray &request)
{
    constexpr BlockCommand c = kBlocks[I];
    // Noted before the size check, so refused requests are on record too.
    context.extended->noteRequest(c.get, request);
    if (request.size() != c.indexSize)
        return errorReply(SENSOR_CODE_BAD_PARAMETER);
    return storedReply(*context.extended, c.get, indexOf(request), c.size);
}

template <int I>
SensorReply setBlock(CommandContext &context, const QByteArray &request)
{
    constexpr BlockCommand c = kBlocks[I];
    context.extended->noteRequest(c.set, request);
    if (request.size() != c.size + c.indexSize)
        return errorReply(SENSOR_CODE_BAD_PARAMETER);
    // Stored under the get number, where getBlock looks. Of 27 bytes for 0x0AD5, the first 26 are
    // the block and the last is the index; with no index bytes, mid() is empty and the index is 0.
    context.extended->setBlock(c.get, indexOf(request.mid(c.size)), request.left(c.size));
    return {};
}

template <int I>
SensorReply trigger(CommandContext &context, const QByteArray &request)
{
    constexpr Trigger t = kTriggers[I];
    context.extended->noteRequest(t.command, request);
    // Success is an empty reply and nothing else happens; 0x00D9, for example, needs exactly 5
    // bytes.
    return request.size() == t.requestSize ? SensorReply{} : errorReply(SENSOR_CODE_BAD_PARAMETER);
}

// The folds register row by row. Read-only rows must skip the second one, or their set number 0
// would become a command.
template <std::size_t... I>
void addBlocks(CommandTable &table, std::index_sequence<I...>)
{
    (table.add(kBlocks[I].get, getBlock<I>), ...);
    ((kBlocks[I].set ? table.add(kBlocks[I].set, setBlock<I>) : void()), ...);
}

template <std::size_t... I>
void addTriggers(CommandTable &table, std::index_sequence<I...>)
{
    (table.add(kTriggers[I].command, trigger<I>), ...);
}

// 0x0DD6 answers the record that 0x0ED5 selected last.
SensorReply selectedRecord(CommandContext &context, const QByteArray &request)
{
    ExtendedStore &store = *context.extended;
    store.noteRequest(kSelectedRecord, request);
    if (!request.isEmpty())
        return errorReply(SENSOR_CODE_BAD_PARAMETER);
    // The table's own 0x0ED5 handler stores this byte under kSelect. After selecting 3, index 3 is
    // looked up; before any selection it is 0.
    const QByteArray selection = store.block(kSelect);
    return storedReply(store, kSelectedRecord, selection.isEmpty() ? 0 : quint8(selection.at(0)), kRecordSize);
}

SensorReply listByRequest(CommandContext &context, const QByteArray &request)
{
    context.extended->noteRequest(kListByRequest, request);
    if (request.size() != kListRequestSize)
        return errorReply(SENSOR_CODE_BAD_PARAMETER);
    // The 16 request bytes are noted, but they do not influence the reply.
    return storedReply(*context.extended, kListByRequest, 0, kListSize);
}

// The range offset is the scene's, so that it shifts the reported ranges.
SensorReply getRangeOffset(CommandContext &context, const QByteArray &request)
{
    context.extended->noteRequest(0x0BD6, request);
    return request.isEmpty() ? recordReply(context.scene.rangeOffset()) : errorReply(SENSOR_CODE_BAD_PARAMETER);
}

SensorReply setRangeOffset(CommandContext &context, const QByteArray &request)
{
    context.extended->noteRequest(0x0BD7, request);
    float offset = 0;
    // The payload must be exactly the four bytes of a float; its value is not range-checked.
    if (!requestRecord(request, &offset))
        return errorReply(SENSOR_CODE_BAD_PARAMETER);
    context.scene.setRangeOffset(offset);
    return {};
}

} // namespace

// These handlers use context.extended without a null check, so the table must only be run with a
// context that has a store.
void addExtendedCommands(CommandTable &table)
{
    addBlocks(table, std::make_index_sequence<std::size(kBlocks)>());
    addTriggers(table, std::make_index_sequence<std::size(kTriggers)>());
    table.add(kSelectedRecord, selectedRecord);
    table.add(kListByRequest, listByRequest);
    table.add(0x0BD6, getRangeOffset);
    table.add(0x0BD7, setRangeOffset);
    addStreamCommands(table);
}
