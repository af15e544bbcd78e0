/*
 * Builds the text of the two recordings and puts it on disk line by line. The writers stream
 * fields into whatever QTextStream they are given; LineFile lends them one that collects in a
 * string, and flush moves that string to the file. Call flush after every line, since nothing
 * reaches the file before it.
 */
#include "benchcsv.h"

#include <QFile>

namespace benchcsv {

const char kPointCloudTail[] = "_pointCloudRecording.csv";
const char kRangeProfileTail[] = "_rangeProfileRecording.csv";

QString rangeProfileFileName(uint32_kt productCode)
{
    return QString::number(productCode) + QLatin1String(kRangeProfileTail);
}

void writePointCloudHeader(QTextStream &out)
{
    out << "Cycle;Point;Range [m];Velocity [m/s];Power [dB];SNR [dB];RCS [dBm2];Confidence [%];\n";
}

void writePointLine(QTextStream &out, quint32 cycle, quint32 slot, const ORQ7318_Point_kt &point)
{
    // The stream's defaults are %g: six significant digits, the shorter form.
    out << cycle << ';' << slot << ';' << double(point.f32_range_m) << ';' << double(point.f32_velocity_mps)
        << ';' << uint(point.ui8_power_dB) << ';' << uint(point.ui8_snr_dB) << ';' << int(point.si8_rcs_dBm2)
        << ';' << uint(point.ui8_confidence) << ";\n";
}

void writeRangeProfileLine(QTextStream &out, const ORQ7318_RangeProfile_kt &profile)
{
    for (uint8_kt amplitude : profile.ui8_rangeProfile_dB)
        out << uint(amplitude) << ';';
    out << '\n';
}

LineFile::LineFile(QFile &file)
    : m_file(file)
    , m_stream(&m_line)
{
}

// The pending line is emptied before writing, so a failed write drops it and the next line starts
// clean.
bool LineFile::flush()
{
    m_stream.flush();
    const QByteArray bytes = m_line.toLatin1();
    m_line.clear();
    // If write takes 40 of 60 bytes, the next pass offers the remaining 20. A result of 0 counts
    // as failure, which keeps the loop from spinning.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

QString LineFile::errorString() const
{
    return m_file.errorString();
}

} // namespace benchcsv
