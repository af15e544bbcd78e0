// The core sensor commands: one line each on the shared exchange shape, plus
// the few with rules of their own (poll budgets, the point cloud's two forms).
#include "commands_extended.h"

#include <cstddef>

namespace {

enum : uint16_kt {
    CMD_IDENTIFICATION = 0x01D2,
    CMD_START_BOOTLOADER = 0x02D3,
    CMD_RF_TEMPERATURE = 0x03D2,
    CMD_ERROR_TABLE = 0x04D2,
    CMD_SET_BAUDRATE = 0x15D5,
    CMD_GET_BAUDRATE = 0x15D4,
    CMD_STORE_SETTINGS = 0x00D5,
    CMD_RANGE_PROFILE = 0x02D4,
    CMD_POINT_CLOUD = 0x06D4,
    CMD_FACTORY_DEFAULTS = 0x08D5,
    CMD_SET_FILTER = 0x13D5,
    CMD_GET_FILTER = 0x13D4
};

enum : int32_t { IDENTIFICATION_POLL_BUDGET = 250, BAUDRATE_POLL_BUDGET = 100 };

// 28-byte header and the first ten point slots.
constexpr uint32_kt SHORT_POINT_CLOUD_SIZE =
    uint32_kt(offsetof(ORQ7318_PointCloud_kt, points) + ORQ7318_SHORT_POINTS * sizeof(ORQ7318_Point_kt));
static_assert(SHORT_POINT_CLOUD_SIZE == 148, "short point-cloud form");

// A reader: no parameters, a reply of exactly sizeof(T) bytes.
template <typename T>
ORQ7318_Result_kt readRecord(uint16_kt command, T *record)
{
    return sensorExchangeInto(command, {}, record, uint32_kt(sizeof(T)));
}

template <typename T>
ORQ7318_Result_kt writeRecord(uint16_kt command, const T &record)
{
    return sensorExchange(command, {{&record, uint32_kt(sizeof(T))}});
}

} // namespace

ORQ7318_Result_kt ORQ7318_get_identification(ORQ7318_Identification_kt *identification)
{
    // Short so that probing a port without a sensor gives up quickly.
    sensorSetPollBudget(IDENTIFICATION_POLL_BUDGET);
    const ORQ7318_Result_kt result = readRecord(CMD_IDENTIFICATION, identification);
    sensorSetPollBudget(SENSOR_DEFAULT_POLL_BUDGET);
    return result;
}

ORQ7318_Result_kt ORQ7318_write_startBootloader() { return sensorExchange(CMD_START_BOOTLOADER, {}); }

ORQ7318_Result_kt ORQ7318_get_rfTemperature(ORQ7318_RfTemperature_kt *temperature)
{
    return readRecord(CMD_RF_TEMPERATURE, temperature);
}

ORQ7318_Result_kt ORQ7318_get_errorHandlingTable(ORQ7318_ErrorHandlingTable_kt *table)
{
    return readRecord(CMD_ERROR_TABLE, table);
}

ORQ7318_Result_kt ORQ7318_set_baudRate(ORQ7318_Baudrate_kt baudRate)
{
    // The sensor switches its line as soon as it has the command, so its
    // answer may come at the new rate or not at all: a time-out is success.
    const int32_t budget = sensorPollBudget;
    sensorSetPollBudget(BAUDRATE_POLL_BUDGET);
    const ORQ7318_Result_kt result = writeRecord(CMD_SET_BAUDRATE, baudRate);
    sensorSetPollBudget(budget);
    return result == ORQ7318_ERR_TIMEOUT ? ORQ7318_OK : result;
}

ORQ7318_Result_kt ORQ7318_get_baudRate(ORQ7318_Baudrate_kt *baudRate) { return readRecord(CMD_GET_BAUDRATE, baudRate); }

ORQ7318_Result_kt ORQ7318_write_applicationSettings() { return sensorExchange(CMD_STORE_SETTINGS, {}); }

ORQ7318_Result_kt ORQ7318_get_RangeProfile(ORQ7318_RangeProfile_kt *rangeProfile)
{
    return readRecord(CMD_RANGE_PROFILE, rangeProfile);
}

ORQ7318_Result_kt ORQ7318_get_PointCloud(ORQ7318_PointCloud_kt *pointCloud)
{
    // The short form fills the header and the first ten slots; the others keep their contents.
    return sensorExchangeShortForm(CMD_POINT_CLOUD, pointCloud, uint32_kt(sizeof(ORQ7318_PointCloud_kt)),
                                   SHORT_POINT_CLOUD_SIZE, ORQ7318_ERR_POINTCLOUD_LENGTH);
}

ORQ7318_Result_kt ORQ7318_write_applicationFactoryDefaultSettings() { return sensorExchange(CMD_FACTORY_DEFAULTS, {}); }

ORQ7318_Result_kt ORQ7318_set_PointCloudFilterParameter(ORQ7318_PointCloudFilterParm_kt parameter)
{
    return writeRecord(CMD_SET_FILTER, parameter);
}

ORQ7318_Result_kt ORQ7318_get_PointCloudFilterParameter(ORQ7318_PointCloudFilterParm_kt *parameter)
{
    return readRecord(CMD_GET_FILTER, parameter);
}
