// The debug line of a sensor command that reports only its result.
#ifndef ORQBENCH_BENCHLOG_H
#define ORQBENCH_BENCHLOG_H

#include "orq7318.h"

// " <command> " on success, " <command> - error " and the code on failure.
void logCommand(const char *command, ORQ7318_Result_kt r);

#endif
