/*
 * Encodes all images as PNG first, because the directory in front of the image data needs their
 * sizes; header, directory and PNG bytes then follow in that order. A failing image returns before
 * any icon data is written.
 */
#include "icowriter.h"

#include <QBuffer>
#include <QDataStream>

QByteArray icoFromImages(const QList<QImage> &images)
{
    QList<QByteArray> pngs;
    for (const QImage &image : images) {
        if (image.isNull() || image.width() > 256 || image.height() > 256)
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            return {};
        pngs.append(png);
    }
    if (pngs.isEmpty() || pngs.size() > 0xFFFF)
        return {};

    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(pngs.size()); // reserved, type icon, count
    // The header takes 6 bytes and each entry 16, so with two images the first PNG starts at 38.
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (int i = 0; i < pngs.size(); ++i) {
        const QImage &image = images.at(i);
        // A dimension of 256 is stored as 0.
        out << quint8(image.width() & 0xFF) << quint8(image.height() & 0xFF)
            << quint8(0) << quint8(0)        // no palette, reserved
            << quint16(1) << quint16(32)     // planes, bits per pixel
            << quint32(pngs.at(i).size()) << offset;
        offset += quint32(pngs.at(i).size());
    }
    // Raw writing matters: streaming a QByteArray would put a length before each PNG and shift the
    // offsets.
    for (const QByteArray &png : pngs)
        out.writeRawData(png.constData(), png.size());
    return ico;
}
