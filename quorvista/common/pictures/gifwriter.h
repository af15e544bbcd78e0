// Writes a single-image GIF89a file (Qt reads GIF but cannot write it).
#ifndef QUORVISTA_GIFWRITER_H
#define QUORVISTA_GIFWRITER_H

#include <QByteArray>
#include <QImage>

// The image is reduced to at most 256 colours first; transparency is not
// kept. Returns an empty array for a null image or one beyond 65535 pixels
// a side.
QByteArray gifFromImage(const QImage &image);

#endif
