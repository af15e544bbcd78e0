// The program's own pictures, drawn from shapes (no text, so no fonts and
// no platform plugin are needed). One function per design; each draws at
// any size so the icon files can hold every size from the same design.
#ifndef QUORVISTA_PICTUREDESIGNS_H
#define QUORVISTA_PICTUREDESIGNS_H

#include <QImage>
#include <QSize>

namespace pictures {

enum class TitleSymbol { Minimize, Maximize, Close };
enum class PlayerSymbol { Play, Stop, RecordOff, RecordOn, RewindFirst, StepBack, StepForward };

// A white (or dark) title-bar symbol centred on a transparent picture.
QImage titleBarSymbol(QSize size, TitleSymbol symbol, bool white);
// The 9 x 9 dock title-bar buttons, white: close and float.
QImage dockButton(int side, bool close);
// The stripes emblem of the maker, on transparent.
QImage stripesLogo(QSize size);
// Emblem and a block word mark drawn with strokes, on transparent.
QImage blockLogo(QSize size);
// A round player button with its symbol.
QImage playerButton(int side, PlayerSymbol symbol);
// A network camera, a magnifying glass, the camera-protocol banner and the
// intro picture.
QImage cameraIcon(int side);
QImage searchIcon(int side);
QImage cameraBanner(QSize size);
QImage introPicture(QSize size);

} // namespace pictures

#endif
