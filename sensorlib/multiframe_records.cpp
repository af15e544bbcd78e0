// The three-record read-out of 0x0DD6: each record is selected in turn with
// 0x0ED5, and the sensor's own selection is put back at the end.
#include "commands_extended.h"

#include <cstring>

ORQ7318_Result_kt ORQ7318_get_records0DD6(ORQ7318_Block120_kt *records)
{
    if (records == nullptr)
        return ORQ7318_ERR_NULL_BUFFER;
    uint32_kt unused = 0;
    ORQ7318_Result_kt result = ORQ7318_get_param07D6(&unused);
    if (result != ORQ7318_OK)
        return result;
    uint32_kt selection = 0;
    result = ORQ7318_get_param0ED4(&selection);
    if (result != ORQ7318_OK)
        return result;

    for (uint8_kt i = 0; i < ORQ7318_RECORDS0DD6_COUNT; ++i) {
        std::memset(&records[i], 0, sizeof records[i]);
        result = ORQ7318_set_param0ED5(i);
        if (result == ORQ7318_OK)
            result = sensorExchangeInto(0x0DD6, {}, &records[i], sizeof records[i]);
        if (result != ORQ7318_OK)
            return result; // the selection stays at i
    }
    return ORQ7318_set_param0ED5(uint8_kt(selection));
}
