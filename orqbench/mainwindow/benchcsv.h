// The lines of Orqbench's two CSV files: ";" after every field, LF line
// ends, numbers as the C locale writes them (a QTextStream's own default,
// whatever the process locale says).
#ifndef ORQBENCH_BENCHCSV_H
#define ORQBENCH_BENCHCSV_H

#include "orq7318.h"

#include <QString>
#include <QTextStream>

class QFile;

namespace benchcsv {

extern const char kPointCloudTail[];   // "_pointCloudRecording.csv"
extern const char kRangeProfileTail[]; // "_rangeProfileRecording.csv"

// "<productCode>_rangeProfileRecording.csv"
QString rangeProfileFileName(uint32_kt productCode);

void writePointCloudHeader(QTextStream &out);
// Cycle; point slot; range; velocity; power; SNR; RCS; confidence.
void writePointLine(QTextStream &out, quint32 cycle, quint32 slot, const ORQ7318_Point_kt &point);
// The 256 amplitudes in bin order; the distances are not written.
void writeRangeProfileLine(QTextStream &out, const ORQ7318_RangeProfile_kt &profile);

// Lines go to the file one by one as they are finished (flush). A short
// write is tried again, so that a failure (a full disk) comes with its
// reason. Open the file unbuffered.
class LineFile {
public:
    explicit LineFile(QFile &file);
    QTextStream &stream() { return m_stream; }
    bool flush();
    QString errorString() const;

private:
    QFile &m_file;
    QString m_line;
    QTextStream m_stream;
};

} // namespace benchcsv

#endif
