// Nearest-neighbour scaling of an RGB888 picture straight into the rows of
// a video frame: what Qt::FastTransformation does, without the picture in
// between, at about a quarter of its cost for camera pictures.
#ifndef QUORVISTA_NEARESTFIT_H
#define QUORVISTA_NEARESTFIT_H

#include <QImage>
#include <QtGlobal>

// Fills the `width` x `height` RGB24 frame at `frame` (`stride` bytes from
// one row to the next) with `picture` (Format_RGB888, not null) scaled to
// that size, each frame pixel taking the picture pixel under its centre.
// Reads only within the picture's rows and writes only within the frame's.
void scaleIntoRgbFrame(const QImage &picture, uchar *frame, int width, int height, int stride);

#endif
