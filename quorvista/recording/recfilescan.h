// The acceptance pass over a data-stream file: header test, whole records,
// every time stamp in file order, frame count and interval statistics.
#ifndef QUORVISTA_RECFILESCAN_H
#define QUORVISTA_RECFILESCAN_H

#include "recheader.h"

#include <QtGlobal>

class QIODevice;

struct recFileScan_t {
    bool accepted = false;
    recHeader_t header {};
    qint64 recordLength = 0;     // payload length + time stamp
    qint64 records = 0;
    qint64 frames = 0;           // records - 1: the last record is never played
    qint64 intervalSum = 0;      // ms
    qint64 minInterval = 100000000;
    qint64 maxInterval = -100000000;
    float meanInterval = 0.0f;   // ms
};

// Scans a random-access device from its start. `accepted` is false for a
// file that playback must refuse; the statistics are then not meaningful.
recFileScan_t scanRecordingFile(QIODevice &device);

#endif
