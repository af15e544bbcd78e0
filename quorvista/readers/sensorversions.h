// Version triples of an identification that cannot be real are shown as
// 0.000 rather than as a made-up number; both readers clean them alike.
#ifndef QUORVISTA_SENSORVERSIONS_H
#define QUORVISTA_SENSORVERSIONS_H

#include "orq7318.h"

// A major above 1000 becomes major 0, minor 0, 3 minor digits; each of the
// three triples on its own.
void cleanUpVersions(ORQ7318_Identification_kt &identification);

#endif
