// The pure geometry of the frameless outer window: which edge a point
// grabs, the frame a resize drag gives, the start size from
// "resolution.cfg" and where the window starts on the primary screen.
#ifndef QUORVISTA_WRAPPERGEOMETRY_H
#define QUORVISTA_WRAPPERGEOMETRY_H

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace wrappergeometry {

// An edge set holds exactly one of these.
enum ResizeEdge {
    None = 0,
    Left = 1,
    Top = 2,
    Right = 4,
    Bottom = 8,
    TopLeft = 16,
    TopRight = 32,
    BottomLeft = 64,
    BottomRight = 128
};

// The edge or corner of `frame` that the global point `p` grabs, within
// bands of `borderWidth` pixels. Sides are tested before corners, so where
// a side band and a corner square overlap the side wins; only the left band
// reaches outside the frame.
int hitTest(QPoint p, const QRect &frame, int borderWidth);

// The frame after dragging the edges `edges` of `band` (the frame at the
// press) to the global point `p`. A frame narrower than `minimum` keeps the
// left edge of `current`; only otherwise a frame lower than `minimum` keeps
// its top.
QRect resizedFrame(const QRect &band, int edges, QPoint p, QSize minimum, const QRect &current);

// "resolution.cfg": the first line holds width and height as two base-10
// integers joined by a lower-case "x". False where it does not.
bool parseResolutionLine(const QString &line, QSize *size);
// The start size from the file at `path`; false when there is none or it
// says none.
bool readResolutionFile(const QString &path, QSize *size);

// A window larger than the screen in either direction takes the screen's
// size.
QSize cappedToScreen(QSize window, const QRect &screen);
// The window of size `window` centred on `screen` (the screen's own origin
// added: on X11 the primary screen need not start at 0, 0).
QRect centredOn(QSize window, const QRect &screen);

} // namespace wrappergeometry

#endif
