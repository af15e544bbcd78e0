// The plain extended commands: one exchange helper, one line per command.
#include "commands_extended.h"

#include <cstring>

ORQ7318_Result_kt sensorExchange(uint16_kt command, std::initializer_list<SensorRequestPart> parts)
{
    sensorRequest.command = command;
    sensorRequest.length = 0;
    for (const SensorRequestPart &part : parts) {
        if (sensorRequestAppend(&sensorRequest, part.bytes, part.count) != CODEC_OK)
            return ORQ7318_ERR_REQUEST_PAYLOAD;
    }
    return sensorTransaction(sensorCommandWord(sensorRequest.address, command), sensorRequest.payload,
                             sensorRequest.capacity, sensorRequest.length, &sensorReply);
}

ORQ7318_Result_kt sensorExchangeInto(uint16_kt command, std::initializer_list<SensorRequestPart> parts,
                                     void *out, uint32_kt length)
{
    if (out == nullptr)
        return ORQ7318_ERR_NULL_BUFFER;
    const ORQ7318_Result_kt result = sensorExchange(command, parts);
    if (result != ORQ7318_OK)
        return result;
    if (sensorReply.length != length)
        return ORQ7318_ERR_LENGTH;
    std::memcpy(out, sensorReply.payload, length);
    return ORQ7318_OK;
}

ORQ7318_Result_kt sensorExchangeShortForm(uint16_kt command, void *out, uint32_kt fullLength, uint32_kt shortLength,
                                          ORQ7318_Result_kt codeForAddress1)
{
    if (out == nullptr)
        return ORQ7318_ERR_NULL_BUFFER;
    const ORQ7318_Result_kt result = sensorExchange(command, {});
    if (result != ORQ7318_OK)
        return result;
    const uint32_kt length = sensorReply.length;
    if (length != fullLength && (shortLength == 0 || length != shortLength))
        return sensorReply.address == 1 ? codeForAddress1 : ORQ7318_ERR_LENGTH;
    std::memcpy(out, sensorReply.payload, length);
    return ORQ7318_OK;
}

namespace {

template <typename T>
SensorRequestPart part(const T &value)
{
    return {&value, uint32_kt(sizeof(T))};
}

template <typename T>
ORQ7318_Result_kt get(uint16_kt command, T *out)
{
    return sensorExchangeInto(command, {}, out, sizeof(T));
}

template <typename I, typename T>
ORQ7318_Result_kt getIndexed(uint16_kt command, const I &index, T *out)
{
    return sensorExchangeInto(command, {part(index)}, out, sizeof(T));
}

template <typename... Args>
ORQ7318_Result_kt set(uint16_kt command, const Args &...args)
{
    return sensorExchange(command, {part(args)...});
}

} // namespace

// Read by the serial reader when it connects.
ORQ7318_Result_kt ORQ7318_get_rangeOffset(float32_kt *rangeOffset_m) { return get(0x0BD6, rangeOffset_m); }
ORQ7318_Result_kt ORQ7318_set_rangeOffset(float32_kt rangeOffset_m) { return set(0x0BD7, rangeOffset_m); }

ORQ7318_Result_kt VYR_set_ThresholdParameter(ORQ7318_ThldDetParam_kt parameter) { return set(0x0FD5, parameter); }
ORQ7318_Result_kt VYR_get_ThresholdParameter(ORQ7318_ThldDetParam_kt *parameter) { return get(0x0FD4, parameter); }
ORQ7318_Result_kt VYR_set_HighFreqEstParameter(ORQ7318_HighFreqEstParam_kt parameter) { return set(0x10D5, parameter); }
ORQ7318_Result_kt VYR_get_HighFreqEstParameter(ORQ7318_HighFreqEstParam_kt *parameter) { return get(0x10D4, parameter); }

ORQ7318_Result_kt ORQ7318_write_commandFFD3() { return set(0xFFD3); }
ORQ7318_Result_kt ORQ7318_write_command00D7() { return set(0x00D7); }
ORQ7318_Result_kt ORQ7318_write_commandFFD7() { return set(0xFFD7); }
ORQ7318_Result_kt ORQ7318_set_param01D7(uint32_kt value) { return set(0x01D7, value); }
ORQ7318_Result_kt ORQ7318_get_param01D6(uint32_kt *value) { return get(0x01D6, value); }
ORQ7318_Result_kt ORQ7318_get_param02D6(ORQ7318_Block6_kt *block) { return get(0x02D6, block); }
ORQ7318_Result_kt ORQ7318_get_param03D6(ORQ7318_Block6_kt *block) { return get(0x03D6, block); }
ORQ7318_Result_kt ORQ7318_get_param05D6(ORQ7318_Block32_kt *block) { return get(0x05D6, block); }
ORQ7318_Result_kt ORQ7318_set_param06D7(uint32_kt value) { return set(0x06D7, value); }
ORQ7318_Result_kt ORQ7318_get_param06D6(uint32_kt *value) { return get(0x06D6, value); }
ORQ7318_Result_kt ORQ7318_set_param07D7(uint32_kt value) { return set(0x07D7, value); }
ORQ7318_Result_kt ORQ7318_get_param07D6(uint32_kt *value) { return get(0x07D6, value); }
ORQ7318_Result_kt ORQ7318_set_param00D9(uint32_kt value, uint8_kt flag) { return set(0x00D9, value, flag); }
ORQ7318_Result_kt ORQ7318_set_param08D7(uint8_kt value) { return set(0x08D7, value); }
ORQ7318_Result_kt ORQ7318_get_param08D6(uint8_kt *value) { return get(0x08D6, value); }

ORQ7318_Result_kt ORQ7318_get_param01D8(uint32_kt a, uint32_kt b, uint32_kt c, uint32_kt d, ORQ7318_Block26_kt *block)
{
    return sensorExchangeInto(0x01D8, {part(a), part(b), part(c), part(d)}, block, sizeof *block);
}

ORQ7318_Result_kt ORQ7318_get_param05D4(ORQ7318_Block750_kt *block)
{
    return sensorExchangeShortForm(0x05D4, block, sizeof *block, 0, ORQ7318_ERR_05D4_LENGTH);
}

ORQ7318_Result_kt ORQ7318_set_param0AD5(ORQ7318_Block26_kt block, uint8_kt index) { return set(0x0AD5, block, index); }
ORQ7318_Result_kt ORQ7318_get_param0AD4(uint8_kt index, ORQ7318_Block26_kt *block) { return getIndexed(0x0AD4, index, block); }
ORQ7318_Result_kt ORQ7318_set_param0CD5(ORQ7318_Block115_kt block, uint8_kt index) { return set(0x0CD5, block, index); }
ORQ7318_Result_kt ORQ7318_get_param0CD4(uint8_kt index, ORQ7318_Block115_kt *block) { return getIndexed(0x0CD4, index, block); }
ORQ7318_Result_kt ORQ7318_set_param0CD7(ORQ7318_Block120_kt block, uint32_kt index) { return set(0x0CD7, block, index); }
ORQ7318_Result_kt ORQ7318_get_param0CD6(uint32_kt index, ORQ7318_Block120_kt *block) { return getIndexed(0x0CD6, index, block); }
ORQ7318_Result_kt ORQ7318_set_param0DD5(ORQ7318_Block67_kt block, uint8_kt index) { return set(0x0DD5, block, index); }
ORQ7318_Result_kt ORQ7318_get_param0DD4(uint8_kt index, ORQ7318_Block67_kt *block) { return getIndexed(0x0DD4, index, block); }
ORQ7318_Result_kt ORQ7318_set_param0ED5(uint8_kt selection) { return set(0x0ED5, selection); }

ORQ7318_Result_kt ORQ7318_get_param0ED4(uint32_kt *selection)
{
    if (selection == nullptr)
        return ORQ7318_ERR_NULL_BUFFER;
    uint8_kt byte = 0;
    const ORQ7318_Result_kt result = get(0x0ED4, &byte);
    if (result == ORQ7318_OK)
        *selection = byte;
    return result;
}

ORQ7318_Result_kt ORQ7318_set_param0FD7(ORQ7318_Block2048_kt block) { return set(0x0FD7, block); }
ORQ7318_Result_kt ORQ7318_get_param0FD6(ORQ7318_Block2048_kt *block) { return get(0x0FD6, block); }
ORQ7318_Result_kt ORQ7318_set_param10D7(uint32_kt value) { return set(0x10D7, value); }
ORQ7318_Result_kt ORQ7318_get_param10D6(uint32_kt *value) { return get(0x10D6, value); }
ORQ7318_Result_kt ORQ7318_set_param11D5(ORQ7318_Block11_kt block) { return set(0x11D5, block); }
ORQ7318_Result_kt ORQ7318_get_param11D4(ORQ7318_Block11_kt *block) { return get(0x11D4, block); }
ORQ7318_Result_kt ORQ7318_set_param11D7(uint32_kt value) { return set(0x11D7, value); }
ORQ7318_Result_kt ORQ7318_get_param11D6(uint32_kt *value) { return get(0x11D6, value); }
ORQ7318_Result_kt ORQ7318_set_param12D5(ORQ7318_Block70_kt block) { return set(0x12D5, block); }
ORQ7318_Result_kt ORQ7318_get_param12D4(ORQ7318_Block70_kt *block) { return get(0x12D4, block); }
ORQ7318_Result_kt ORQ7318_get_param02D8(ORQ7318_Block12_kt *block) { return get(0x02D8, block); }

ORQ7318_Result_kt ORQ7318_get_list16D4(ORQ7318_Block2128_kt *list)
{
    return sensorExchangeShortForm(0x16D4, list, sizeof *list, ORQ7318_LIST16D4_SHORT_SIZE, ORQ7318_ERR_POINTCLOUD_LENGTH);
}
