// Writes a Windows icon file whose entries are PNG images (the form Windows
// Vista introduced; Qt's icon reader reads and counts them).
#ifndef QUORVISTA_ICOWRITER_H
#define QUORVISTA_ICOWRITER_H

#include <QByteArray>
#include <QImage>
#include <QList>

// One entry per image, in the given order; sizes up to 256 x 256. Returns
// an empty array when an image is null, too large or does not encode.
QByteArray icoFromImages(const QList<QImage> &images);

#endif
