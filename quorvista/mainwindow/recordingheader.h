// The recording header of a live recording, built from what the main
// window shows of the connected sensor.
#ifndef QUORVISTA_RECORDINGHEADER_H
#define QUORVISTA_RECORDINGHEADER_H

#include "recheader.h"

#include <QString>

struct RecordingHeaderSource {
    QString firmwareText;       // "1.005" as the device labels show it
    QString bootloaderText;
    QString serialNumberText;   // decimal
    quint32 productCode = 0;
    float rangeOffset = 0;      // m
    quint32 modulationScheme = 0; // of the last connection report
};

// A version label read back into a triple: the digits on each side of the
// first '.', the minor's digit count as its width. A text that is not a
// version gives 0, 3, 0.
recVersion_t recVersionFromText(const QString &text);

// Every field set, the rest zero: program version, product code, the
// firmware and bootloader triples, the spare triples 0.1.0 and 0.0.0, the
// serial number (0 when the text is not a 32-bit number), payload length
// 1492, the range offset's float bits in reserved word 0 and the modulation
// scheme (the range-bin table's column) in word 1.
recHeader_t buildRecordingHeader(const RecordingHeaderSource &source);

#endif
