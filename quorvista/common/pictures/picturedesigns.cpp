/*
 * Draws the program's logos, symbols, buttons and icons with QPainter and returns each as a QImage
 * of the size asked for. Measures are derived from that size, with minimum widths where thin lines
 * could vanish. The public functions start from a transparent image, except introPicture, which is
 * opaque white. The shared emblem, wordmark and camera helpers save and restore the painter, so a
 * caller's pen, brush and transform survive them; fitDesign and drawPlayTriangle do not.
 */
#include "picturedesigns.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

namespace pictures {

namespace {

const QColor navy(0, 51, 102);
const QColor sky(0, 160, 230);
const QColor lightSky(110, 200, 250);
const QColor amber(255, 160, 0);
const QColor paleBlue(200, 220, 235);

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be filled before anything is painted on
    // it.
    image.fill(Qt::transparent);
    return image;
}

// Maps a design drawn in a box of designSize onto target, aspect kept, centred.
void fitDesign(QPainter &p, const QRectF &target, QSizeF designSize)
{
    // The smaller ratio keeps the whole design inside: 130 x 92 into 65 x 92 gives min(0.5, 1) =
    // 0.5. The painter applies the later calls to a point first: the design's centre moves to the
    // origin, is scaled there, then lands on the target's centre. The transform stays changed, so
    // callers wrap this in save and restore.
    const qreal scale = qMin(target.width() / designSize.width(), target.height() / designSize.height());
    p.translate(target.center());
    p.scale(scale, scale);
    p.translate(-designSize.width() / 2, -designSize.height() / 2);
}

// Three forward-leaning stripes, drawn in a 130 x 92 box. Bright colours
// that read on the dark title bar and on white alike.
void drawEmblem(QPainter &p, const QRectF &target)
{
    p.save();
    fitDesign(p, target, QSizeF(130, 92));
    const QColor colours[3] = {sky, lightSky, amber};
    const qreal slant = 16;
    for (int i = 0; i < 3; ++i) {
        // Stripes are 22 high with gaps of 6, starting at 6, 34 and 62. Each sits 10 further left
        // than the one above, so together they span x from 6 to 124 in the 130 wide box.
        const qreal top = 6 + i * 28;
        const qreal height = 22;
        const qreal left = 26 - i * 10;
        const qreal right = 124 - i * 10;
        QPolygonF stripe;
        stripe << QPointF(left + slant, top) << QPointF(right, top)
               << QPointF(right - slant, top + height) << QPointF(left, top + height);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        p.drawPolygon(stripe);
    }
    p.restore();
}

// The maker's name as block letters on a 4 x 6 grid, one polyline set each.
QVector<QVector<QPointF>> letterStrokes(char letter)
{
    // x runs from 0 to 4 to the right and y from 0 to 6 downwards; each inner list is drawn as one
    // connected line.
    switch (letter) {
    case 'K': return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 4}}, {{1.4, 2.6}, {4, 6}}};
    case 'O': return {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}};
    case 'R': return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}};
    case 'V': return {{{0, 0}, {2, 6}, {4, 0}}};
    case 'A': return {{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}};
    case 'N': return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    case 'E': return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    case 'X': return {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
    // An unknown letter draws nothing, but drawWordmark still leaves its space free.
    default: return {};
    }
}

void drawWordmark(QPainter &p, const QRectF &target, const QColor &colour)
{
    static const char name[] = "KORVANEX";
    // sizeof also counts the terminating zero, hence the minus 1.
    const int count = int(sizeof(name)) - 1;
    // Each letter 4 units wide with a gap of 1.6, 6 units high.
    const qreal unit = qMin(target.height() / 6.0, target.width() / (count * 5.6 - 1.6));
    // The last letter has no gap after it, so 8 letters take 8 * 5.6 - 1.6 = 43.2 units. A 432 x
    // 90 target allows 15 by height and 10 by width; unit becomes 10 and the word, 432 x 60, is
    // centred with 15 above and below.
    const qreal width = unit * (count * 5.6 - 1.6);
    const QPointF origin(target.left() + (target.width() - width) / 2,
                         target.top() + (target.height() - 6 * unit) / 2);
    QPen pen(colour, unit * 0.9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.save();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Strokes sit inside the letter box: inset by half the pen width.
    const qreal inset = pen.widthF() / 2;
    // With unit 10 the pen is 9 wide and the inset 4.5, so sx is (40 - 9) / 4 = 7.75. Grid x = 4
    // then lies at 35.5, and the outer half of the pen reaches the letter's edge at 40.
    const qreal sx = (4 * unit - 2 * inset) / 4;
    const qreal sy = (6 * unit - 2 * inset) / 6;
    for (int i = 0; i < count; ++i) {
        const QPointF letterOrigin = origin + QPointF(i * 5.6 * unit + inset, inset);
        for (const auto &stroke : letterStrokes(name[i])) {
            QPolygonF line;
            for (const QPointF &pt : stroke)
                line << letterOrigin + QPointF(pt.x() * sx, pt.y() * sy);
            p.drawPolyline(line);
        }
    }
    p.restore();
}

void drawPlayTriangle(QPainter &p, QPointF centre, qreal size, bool right)
{
    // d mirrors the triangle. The tip lies 0.55 of size from centre and the base 0.45 on the other
    // side; pen and brush are the caller's.
    const qreal d = right ? 1 : -1;
    QPolygonF triangle;
    triangle << centre + QPointF(-d * size * 0.45, -size * 0.55) << centre + QPointF(d * size * 0.55, 0)
             << centre + QPointF(-d * size * 0.45, size * 0.55);
    p.drawPolygon(triangle);
}

// A bullet camera looking left on a wall bracket, in a 64 x 64 box.
void drawCamera(QPainter &p, const QRectF &target, const QColor &body, const QColor &lens)
{
    p.save();
    fitDesign(p, target, QSizeF(64, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRect(QRectF(40, 36, 6, 16));          // bracket arm
    p.drawRect(QRectF(34, 50, 20, 6));          // wall plate
    p.drawRoundedRect(QRectF(10, 18, 44, 20), 5, 5);
    QPolygonF hood;
    hood << QPointF(4, 14) << QPointF(56, 14) << QPointF(56, 19) << QPointF(4, 19);
    p.drawPolygon(hood);
    // The lens and its highlight come after the body, which would otherwise cover them.
    p.setBrush(lens);
    p.drawEllipse(QPointF(15, 28), 7, 7);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(13, 26), 2, 2);
    p.restore();
}

} // namespace

QImage titleBarSymbol(QSize size, TitleSymbol symbol, bool white)
{
    QImage image = transparentImage(size);
    QPainter p(&image);
    const QColor colour = white ? QColor(Qt::white) : QColor(40, 40, 40);
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    const int half = qMax(2, size.height() / 4); // 5 px on the 21 px bar
    switch (symbol) {
    case TitleSymbol::Minimize:
        // With half = 5 the bar is 11 pixels wide, with cx as its middle pixel.
        p.fillRect(QRect(cx - half, cy, 2 * half + 1, 1), colour);
        break;
    case TitleSymbol::Maximize:
        p.setPen(QPen(colour, 1));
        // A one pixel outline covers one pixel more than the rectangle's size, so 2 * half gives
        // the same 11 pixels as the minimise bar.
        p.drawRect(QRect(cx - half, cy - half, 2 * half, 2 * half));
        break;
    case TitleSymbol::Close:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour, 1.2, Qt::SolidLine, Qt::FlatCap));
        // These coordinates are pixel edges rather than pixels, so the extra 1 includes the last
        // pixel and the cross also spans 11.
        p.drawLine(QPointF(cx - half, cy - half), QPointF(cx + half + 1, cy + half + 1));
        p.drawLine(QPointF(cx + half + 1, cy - half), QPointF(cx - half, cy + half + 1));
        break;
    }
    return image;
}

QImage dockButton(int side, bool close)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter p(&image);
    if (close) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(1, 1), QPointF(side - 1, side - 1));
        p.drawLine(QPointF(side - 1, 1), QPointF(1, side - 1));
        return image;
    }
    // Two overlapping windows: the front one hides the back one's corner.
    const int w = side * 5 / 9 + 1;
    p.setPen(QPen(Qt::white, 1));
    // The outline adds a pixel, so w - 1 gives w pixels. For side 9, w is 6: the back window takes
    // columns 3 to 8 and rows 0 to 5, the front one columns 0 to 5 and rows 3 to 8.
    p.drawRect(QRect(side - w, 0, w - 1, w - 1));
    const QRect front(0, side - w, w - 1, w - 1);
    // Clear mode erases the back outline; painting a transparent colour in the normal mode would
    // leave it visible. The area grows by one pixel to include the front outline's right and
    // bottom edges.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(front.adjusted(0, 0, 1, 1), Qt::transparent);
    // Without this the front outline would be erased instead of drawn.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawRect(front);
    return image;
}

QImage stripesLogo(QSize size)
{
    QImage image = transparentImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawEmblem(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage blockLogo(QSize size)
{
    QImage image = transparentImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    // The emblem's own proportions, so it fills the full height without side margins.
    const qreal emblemWidth = h * 130.0 / 92.0;
    drawEmblem(p, QRectF(0, 0, emblemWidth, h));
    // The word starts 0.15 h after the emblem and ends 0.05 h before the right edge. This needs an
    // image wider than about 1.61 times its height, or no width is left for the word.
    const QRectF word(emblemWidth + h * 0.15, h * 0.26, size.width() - emblemWidth - h * 0.2, h * 0.44);
    drawWordmark(p, word, navy);
    p.fillRect(QRectF(word.left(), h * 0.80, word.width(), qMax(1.0, h * 0.05)), amber);
    return image;
}

QImage playerButton(int side, PlayerSymbol symbol)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(side / 2.0, side / 2.0);
    const qreal r = side / 2.0;
    const qreal ring = qMax(1.0, side * 0.045);
    p.setPen(Qt::NoPen);
    p.setBrush(symbol == PlayerSymbol::RecordOn ? QColor(255, 150, 150) : paleBlue);
    p.drawEllipse(c, r, r);
    // The ring is what remains of the lighter disc under a smaller navy one: for side 100 the
    // radii are 50 and 45.5.
    p.setBrush(navy);
    p.drawEllipse(c, r - ring, r - ring);

    const qreal s = side * 0.42; // symbol size
    p.setBrush(Qt::white);
    switch (symbol) {
    case PlayerSymbol::Play:
        drawPlayTriangle(p, c + QPointF(s * 0.08, 0), s, true);
        break;
    case PlayerSymbol::Stop:
        p.drawRect(QRectF(c.x() - s * 0.4, c.y() - s * 0.4, s * 0.8, s * 0.8));
        break;
    case PlayerSymbol::RecordOff:
        p.setBrush(QColor(170, 60, 60));
        p.drawEllipse(c, s * 0.55, s * 0.55);
        break;
    case PlayerSymbol::RecordOn:
        p.setBrush(QColor(240, 30, 30));
        p.drawEllipse(c, s * 0.62, s * 0.62);
        break;
    case PlayerSymbol::RewindFirst:
        // The bar ends 0.46 s left of the centre and the triangle's tip reaches 0.47 s, so the two
        // just touch.
        p.drawRect(QRectF(c.x() - s * 0.62, c.y() - s * 0.55, s * 0.16, s * 1.1));
        drawPlayTriangle(p, c + QPointF(s * 0.08, 0), s, false);
        break;
    case PlayerSymbol::StepBack:
        // The triangles overlap between -0.16 s and 0.08 s and merge into one white shape, as
        // neither has an outline.
        drawPlayTriangle(p, c + QPointF(s * 0.28, 0), s * 0.8, false);
        drawPlayTriangle(p, c + QPointF(-s * 0.28, 0), s * 0.8, false);
        break;
    case PlayerSymbol::StepForward:
        drawPlayTriangle(p, c + QPointF(-s * 0.28, 0), s * 0.8, true);
        drawPlayTriangle(p, c + QPointF(s * 0.28, 0), s * 0.8, true);
        break;
    }
    return image;
}

QImage cameraIcon(int side)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCamera(p, QRectF(0, 0, side, side), navy, sky);
    return image;
}

QImage searchIcon(int side)
{
    QImage image = transparentImage(QSize(side, side));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = side * 0.30;
    const QPointF c(side * 0.40, side * 0.40);
    p.setPen(QPen(amber, qMax(2.0, side * 0.14), Qt::SolidLine, Qt::RoundCap));
    // The handle goes first so that the ring covers its round inner end. For side 100 it starts
    // about 34 from the lens centre, with a ring radius of 30.
    p.drawLine(c + QPointF(r * 0.8, r * 0.8), QPointF(side * 0.90, side * 0.90));
    p.setPen(QPen(navy, qMax(1.5, side * 0.09)));
    p.setBrush(QColor(200, 230, 250, 200));
    p.drawEllipse(c, r, r);
    return image;
}

QImage cameraBanner(QSize size)
{
    QImage image = transparentImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawRoundedRect(QRectF(0, 0, w, h), h * 0.12, h * 0.12);

    // Three cameras joined to one hub: cameras found on the network.
    const QPointF hub(w * 0.62, h * 0.5);
    const QPointF cams[3] = {{w * 0.12, h * 0.25}, {w * 0.12, h * 0.75}, {w * 0.34, h * 0.5}};
    p.setPen(QPen(lightSky, h * 0.025));
    // The lines run from centre to centre; the navy discs and the filled globe painted later hide
    // their ends.
    for (const QPointF &cam : cams)
        p.drawLine(cam, hub);
    const qreal camSide = h * 0.42;
    for (const QPointF &cam : cams) {
        p.setPen(Qt::NoPen);
        p.setBrush(navy);
        p.drawEllipse(cam, camSide * 0.55, camSide * 0.55);
        drawCamera(p, QRectF(cam.x() - camSide / 2, cam.y() - camSide / 2, camSide, camSide), Qt::white, sky);
    }
    // The hub as a globe: a ring, its equator and two meridians.
    const qreal gr = h * 0.30;
    p.setBrush(navy);
    p.setPen(QPen(amber, h * 0.03));
    p.drawEllipse(hub, gr, gr);
    // With the navy brush still set, the narrow ellipse would cover the middle of the equator. Its
    // left and right halves serve as the two meridians.
    p.setBrush(Qt::NoBrush);
    p.drawLine(hub - QPointF(gr, 0), hub + QPointF(gr, 0));
    p.drawEllipse(hub, gr * 0.45, gr);
    // Signal arcs to the right of the globe.
    p.setPen(QPen(lightSky, h * 0.03, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= 3; ++i) {
        const qreal ar = gr + i * h * 0.09;
        // Angles count in sixteenths of a degree from three o'clock, so each arc runs from -40 to
        // +40 degrees. For h = 100 the radii are 39, 48 and 57 around a globe of 30.
        p.drawArc(QRectF(hub.x() - ar, hub.y() - ar, 2 * ar, 2 * ar), -40 * 16, 80 * 16);
    }
    return image;
}

QImage introPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    // The strip starts at 0.86 h and the word's area ends at 0.76 h, so the navy letters never run
    // into the navy strip.
    p.fillRect(QRectF(0, h * 0.86, w, h * 0.14), navy);
    drawEmblem(p, QRectF(w * 0.30, h * 0.08, w * 0.40, h * 0.46));
    drawWordmark(p, QRectF(w * 0.18, h * 0.60, w * 0.64, h * 0.16), navy);
    return image;
}

} // namespace pictures
