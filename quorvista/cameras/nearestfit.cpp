/*
 * Picks one source row per frame row and one source column per frame column; equal sizes skip the
 * lookup and are copied.
 */
#include "nearestfit.h"

#include <QVarLengthArray>

#include <cstring>

namespace {
// Picture index under the centre of frame index i of n, for a picture of m.
int centreSample(int i, int n, int m)
{
    // Doubling keeps the half-pixel centre in integers: with n = 4 and m = 8, i = 0 gives 8 / 8 =
    // 1 and i = 3 gives 56 / 8 = 7.
    return int(qMin(qint64(m) - 1, (2 * qint64(i) + 1) * m / (2 * qint64(n))));
}
} // namespace

void scaleIntoRgbFrame(const QImage &picture, uchar *frame, int width, int height, int stride)
{
    const int pw = picture.width(), ph = picture.height();
    if (pw <= 0 || ph <= 0 || width <= 0 || height <= 0)
        return;
    if (pw == width && ph == height) {
        // Copied row by row because the two row strides may differ; padding in the frame stays
        // untouched.
        for (int y = 0; y < height; ++y)
            std::memcpy(frame + qptrdiff(y) * stride, picture.constScanLine(y), size_t(width) * 3);
        return;
    }
    // Byte offsets of the columns are the same for every row, so they are computed once.
    QVarLengthArray<int, 1024> columns(width);
    for (int x = 0; x < width; ++x)
        columns[x] = 3 * centreSample(x, width, pw);
    for (int y = 0; y < height; ++y) {
        const uchar *source = picture.constScanLine(centreSample(y, height, ph));
        uchar *out = frame + qptrdiff(y) * stride;
        for (int x = 0; x < width; ++x, out += 3) {
            const uchar *pixel = source + columns[x];
            out[0] = pixel[0];
            out[1] = pixel[1];
            out[2] = pixel[2];
        }
    }
}
