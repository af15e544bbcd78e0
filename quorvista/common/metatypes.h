// Registration of every record type that crosses threads in a queued signal.
#ifndef QUORVISTA_METATYPES_H
#define QUORVISTA_METATYPES_H

#include "orq7318.h"
#include "readertypes.h"

#include <QMetaType>

Q_DECLARE_METATYPE(ORQ7318_Identification_kt)
Q_DECLARE_METATYPE(ORQ7318_PointCloud_kt)
Q_DECLARE_METATYPE(ORQ7318_RangeProfile_kt)
Q_DECLARE_METATYPE(ORQ7318_PointCloudFilterParm_kt)
Q_DECLARE_METATYPE(ORQ7318_ThldDetParam_kt)
Q_DECLARE_METATYPE(ORQ7318_HighFreqEstParam_kt)

// Call before the first queued connection; calling it again does nothing.
void registerQuorvistaMetaTypes();

#endif
