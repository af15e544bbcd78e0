#include "gifwriter.h"

#include <QHash>
#include <QVector>

namespace {

// Collects variable-length codes, least significant bit first, and cuts
// them into the data sub-blocks of at most 255 bytes.
class CodeStream
{
public:
    void put(int code, int width)
    {
        bits |= quint32(code) << count;
        count += width;
        while (count >= 8) {
            bytes.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    QByteArray finish()
    {
        if (count > 0)
            bytes.append(char(bits & 0xFF));
        QByteArray blocks;
        for (int pos = 0; pos < bytes.size(); pos += 255) {
            const int n = qMin(255, bytes.size() - pos);
            blocks.append(char(n));
            blocks.append(bytes.constData() + pos, n);
        }
        blocks.append(char(0)); // block terminator
        return blocks;
    }

private:
    QByteArray bytes;
    quint32 bits = 0;
    int count = 0;
};

// Plain LZW with 8-bit pixels: the table starts again at 4096 codes.
QByteArray lzw(const QVector<quint8> &pixels)
{
    constexpr int minCodeSize = 8;
    constexpr int clearCode = 1 << minCodeSize;
    constexpr int endCode = clearCode + 1;
    CodeStream out;
    QHash<quint32, int> table; // (prefix code << 8 | pixel) -> code
    int nextCode = endCode + 1;
    int width = minCodeSize + 1;
    out.put(clearCode, width);
    if (pixels.isEmpty()) {
        out.put(endCode, width);
        return out.finish();
    }
    int prefix = pixels.at(0);
    for (int i = 1; i < pixels.size(); ++i) {
        const quint8 pixel = pixels.at(i);
        const quint32 key = quint32(prefix) << 8 | pixel;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = found.value();
            continue;
        }
        out.put(prefix, width);
        if (nextCode < 4096) {
            table.insert(key, nextCode);
            // The decoder widens one code later than the encoder adds it.
            if (nextCode == (1 << width) && width < 12)
                ++width;
            ++nextCode;
        } else {
            out.put(clearCode, width);
            table.clear();
            nextCode = endCode + 1;
            width = minCodeSize + 1;
        }
        prefix = pixel;
    }
    out.put(prefix, width);
    out.put(endCode, width);
    return out.finish();
}

void putWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray gifFromImage(const QImage &image)
{
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF)
        return {};
    const QImage indexed = image.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QVector<QRgb> colours = indexed.colorTable();
    colours.resize(256); // the global table always holds 256 entries

    QByteArray gif("GIF89a");
    putWord(gif, indexed.width());
    putWord(gif, indexed.height());
    gif.append(char(0xF7)); // global colour table of 256, 8 bits of colour resolution
    gif.append(char(0));    // background colour index
    gif.append(char(0));    // square pixels
    for (QRgb c : colours) {
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    gif.append(char(0x2C)); // image descriptor
    putWord(gif, 0);
    putWord(gif, 0);
    putWord(gif, indexed.width());
    putWord(gif, indexed.height());
    gif.append(char(0));    // no local table, not interlaced

    QVector<quint8> pixels;
    pixels.reserve(indexed.width() * indexed.height());
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            pixels.append(line[x]);
    }
    gif.append(char(8));    // LZW minimum code size
    gif.append(lzw(pixels));
    gif.append(char(0x3B)); // trailer
    return gif;
}
