// Handlers of the extended command set and of the long answers (0x01D4
// matrix, 0x07D4 capture), answered from the context's ExtendedStore.
#ifndef ORQ_EXTENDEDCOMMANDS_H
#define ORQ_EXTENDEDCOMMANDS_H

#include "commandtable.h"

void addExtendedCommands(CommandTable &table);
// The long answers, in extendedstreams.cpp.
void addStreamCommands(CommandTable &table);

#endif
