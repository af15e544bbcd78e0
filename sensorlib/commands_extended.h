// The common command shape shared by the extended commands and the readers
// of long answers: set the command, append the parameters, one transaction.
#ifndef ORQ7318_COMMANDS_EXTENDED_H
#define ORQ7318_COMMANDS_EXTENDED_H

#include "orq7318_internal.h"

#include <initializer_list>

struct SensorRequestPart {
    const void *bytes;
    uint32_kt count;
};

// 276 when a part does not fit (nothing is sent); else the transaction's
// result. The reply stays in sensorReply.
ORQ7318_Result_kt sensorExchange(uint16_kt command, std::initializer_list<SensorRequestPart> parts);
// 273 for a null out (nothing is sent). As sensorExchange, then the reply must be exactly length bytes (272) and is
// copied to out; out is untouched on any failure.
ORQ7318_Result_kt sensorExchangeInto(uint16_kt command, std::initializer_list<SensorRequestPart> parts,
                                     void *out, uint32_kt length);
// A reader with a full and a short reply length (shortLength 0: none); the
// short form is copied over the first shortLength bytes of out. Any other
// length gives codeForAddress1 when the reply's address byte is 1, else 272.
ORQ7318_Result_kt sensorExchangeShortForm(uint16_kt command, void *out, uint32_kt fullLength, uint32_kt shortLength,
                                          ORQ7318_Result_kt codeForAddress1);

#endif
