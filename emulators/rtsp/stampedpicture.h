// Index-stamped test pictures. Each picture carries its 16-bit index twice,
// in a band at the top and one at the bottom (16 cells, white for a 1 bit),
// so a reader with a wrong row stride reads two different numbers.
#ifndef ORQ_STAMPEDPICTURE_H
#define ORQ_STAMPEDPICTURE_H

#include <QByteArray>
#include <QSize>

namespace stampedpicture {

constexpr int bits = 16;

// An I420 picture (width and height even) with the index stamped.
QByteArray makeI420(QSize size, quint32 index);
// The index read back from an RGB24 picture; -1 when the bands disagree or
// the picture is too small.
int readRgb24(const uchar *rgb, int width, int height, int stride);

} // namespace stampedpicture

#endif
