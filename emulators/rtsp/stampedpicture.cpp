/*
 * Draws test pictures that carry their number as black and white cells, and reads the number back
 * after decoding. Writer and reader share bandHeight() and the cell width, so a change to either
 * must reach both.
 */
#include "stampedpicture.h"

#include <cstring>

namespace stampedpicture {

namespace {

constexpr uchar black = 16;
constexpr uchar white = 235;

// At 480 rows a band is 40 high, and the rows read are 20 and 459.
int bandHeight(int height) { return qMax(8, height / 12); }

// Centre rows of the two bands.
int topRow(int height) { return bandHeight(height) / 2; }
int bottomRow(int height) { return height - bandHeight(height) / 2 - 1; }

int readBand(const uchar *rgb, int width, int stride, int row)
{
    const int cell = width / bits;
    int value = 0;
    for (int bit = 0; bit < bits; ++bit) {
        // The middle of the cell, away from edges blurred by compression: at width 640 cells are
        // 40 wide and bit 0 is read at x = 20.
        const uchar *pixel = rgb + qptrdiff(row) * stride + qptrdiff(bit * cell + cell / 2) * 3;
        const int level = (pixel[0] + pixel[1] + pixel[2]) / 3;
        if (level > 128)
            value |= 1 << bit;
    }
    return value;
}

} // namespace

QByteArray makeI420(QSize size, quint32 index)
{
    const int width = size.width();
    const int height = size.height();
    // Chroma stays at 128, which is grey.
    QByteArray picture(width * height * 3 / 2, char(128));
    uchar *luma = reinterpret_cast<uchar *>(picture.data());
    // Still steps of 16 x 16 blocks: a shear shows in them, and a key picture
    // stays small enough for the server's send queue.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            luma[y * width + x] = uchar(60 + 16 * (((x >> 4) + (y >> 4)) % 8));
    const int band = bandHeight(height);
    const int cell = width / bits;
    for (int part = 0; part < 2; ++part) {
        const int first = part == 0 ? 0 : height - band;
        for (int y = first; y < first + band; ++y) {
            uchar *row = luma + y * width;
            std::memset(row, black, size_t(width));
            for (int bit = 0; bit < bits; ++bit)
                if (index & (1u << bit))
                    std::memset(row + bit * cell, white, size_t(cell));
        }
    }
    return picture;
}

int readRgb24(const uchar *rgb, int width, int height, int stride)
{
    // Cells must be at least 4 pixels wide, so the width at least 64.
    if (!rgb || width < bits * 4 || height < 64 || stride < width * 3)
        return -1;
    const int top = readBand(rgb, width, stride, topRow(height));
    const int bottom = readBand(rgb, width, stride, bottomRow(height));
    return top == bottom ? top : -1;
}

} // namespace stampedpicture
