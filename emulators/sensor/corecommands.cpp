// Handlers of the core command set.
#include "commandtable.h"

namespace {

SensorReply setBaudRate(CommandContext &context, const QByteArray &request)
{
    quint32 rate = 0;
    // The length is tested first, so the range check, 1200 to 4000000 inclusive, sees only a rate
    // that was really sent.
    if (!requestRecord(request, &rate) || rate < 1200 || rate > 4000000)
        return errorReply(SENSOR_CODE_BAD_PARAMETER);
    // The sensor answers at the old rate and then switches.
    EmulatorLine *line = &context.line;
    // The lambda copies the line pointer instead of referring to the context, which need only last
    // for the call.
    return {0, {}, [line, rate] { line->setBaudRate(rate); }};
}

SensorReply setFilter(CommandContext &context, const QByteArray &request)
{
    ORQ7318_PointCloudFilterParm_kt filter;
    // Only the size is checked; the field values reach the scene as sent.
    if (!requestRecord(request, &filter))
        return errorReply(SENSOR_CODE_BAD_PARAMETER);
    context.scene.setFilter(filter);
    return {};
}

SensorReply startBootloader(CommandContext &context, const QByteArray &)
{
    EmulatorLine *line = &context.line;
    // Switching in afterSend lets the empty success reply go out first. Any request payload is
    // ignored.
    return {0, {}, [line] { line->switchMode(EmulatorModeKind::Bootloader); }};
}

} // namespace

// Handlers are plain function pointers, so these lambdas cannot capture and reach everything
// through the context. Adding a number again replaces its handler.
void addCoreCommands(CommandTable &table)
{
    table.add(0x01D2, [](CommandContext &c, const QByteArray &) { return recordReply(c.scene.identification()); });
    table.add(0x02D3, startBootloader);
    table.add(0x03D2, [](CommandContext &c, const QByteArray &) { return recordReply(c.scene.rfTemperature()); });
    table.add(0x04D2, [](CommandContext &c, const QByteArray &) { return recordReply(c.scene.errorTable()); });
    table.add(0x15D5, setBaudRate);
    table.add(0x15D4, [](CommandContext &c, const QByteArray &) { return recordReply(quint32(c.line.baudRate())); });
    table.add(0x00D5, [](CommandContext &c, const QByteArray &) {
        // Command 0x15D5 changes only the line; this one hands the rate now in force to the scene
        // together with the request to store.
        c.scene.storeApplicationSettings(c.line.baudRate());
        return SensorReply{};
    });
    table.add(0x02D4, [](CommandContext &c, const QByteArray &) { return recordReply(c.scene.rangeProfile()); });
    table.add(0x06D4, [](CommandContext &c, const QByteArray &) { return recordReply(c.scene.pointCloud()); });
    table.add(0x08D5, [](CommandContext &c, const QByteArray &) {
        c.scene.restoreFactoryDefaults();
        return SensorReply{};
    });
    table.add(0x13D5, setFilter);
    table.add(0x13D4, [](CommandContext &c, const QByteArray &) { return recordReply(c.scene.filter()); });
}
