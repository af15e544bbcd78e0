/*
 * Works on plain points, sizes and rectangles and keeps no state between calls; only the
 * resolution file is read from outside. Hit testing and resizing use the same global pixels and
 * the same edge values, so the result of hitTest can be passed on as the edges of a drag. The size
 * functions chain as read, cap, centre.
 */
#include "wrappergeometry.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace wrappergeometry {

namespace {
bool within(int value, int low, int high)
{
    return low <= value && value <= high;
}
} // namespace

int hitTest(QPoint p, const QRect &frame, int w)
{
    const int x = frame.x();
    const int y = frame.y();
    const int r = x + frame.width();  // one past the right pixel
    const int b = y + frame.height(); // one past the bottom pixel
    const int px = p.x();
    const int py = p.y();
    struct Row {
        int edge;
        bool horizontal;
        bool vertical;
    };
    // The first match wins. With a frame at 100,100 of 400 x 300 and w = 5, the point 102,105
    // satisfies both Left and TopLeft and gives Left; 102,103 lies above Left's range, which
    // starts at y = 105, and gives TopLeft.
    const Row rows[] = {
        {Left, within(px, x - w, x + w), within(py, y + w, b - w)},
        {Right, within(px, r - w, r), within(py, y + w, b - w)},
        {Bottom, within(px, x + w, r - w), within(py, b - w, b)},
        {Top, within(px, x + w, r - w), within(py, y, y + w)},
        {BottomLeft, within(px, x, x + w), within(py, b - w, b)},
        {BottomRight, within(px, r - w, r), within(py, b - w, b)},
        {TopRight, within(px, r - w, r), within(py, y, y + w)},
        {TopLeft, within(px, x, x + w), within(py, y, y + w)},
    };
    for (const Row &row : rows) {
        if (row.horizontal && row.vertical)
            return row.edge;
    }
    return None;
}

QRect resizedFrame(const QRect &band, int edges, QPoint p, QSize minimum, const QRect &current)
{
    int left = band.left();
    int top = band.top();
    int right = band.right();
    int bottom = band.bottom();
    if (edges & (Left | TopLeft | BottomLeft))
        left = p.x();
    if (edges & (Right | TopRight | BottomRight))
        right = p.x();
    if (edges & (Top | TopLeft | TopRight))
        top = p.y();
    if (edges & (Bottom | BottomLeft | BottomRight))
        bottom = p.y();
    // QRect's right and bottom are inclusive, hence the + 1. With right at 499 and a minimum width
    // of 200, dragging left to 350 would leave 150 pixels, so left falls back to the current
    // frame's.
    if (right - left + 1 < minimum.width())
        left = current.left();
    else if (bottom - top + 1 < minimum.height())
        top = current.top();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool parseResolutionLine(const QString &line, QSize *size)
{
    const QStringList parts = line.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // "1280x720" gives two parts; an empty line gives one and "1x2x3" three, and both are refused.
    // The output is written only after both numbers parse.
    if (parts.size() != 2)
        return false;
    bool ok = false;
    const int width = parts[0].toInt(&ok, 10);
    if (!ok)
        return false;
    const int height = parts[1].toInt(&ok, 10);
    if (!ok)
        return false;
    *size = QSize(width, height);
    return true;
}

bool readResolutionFile(const QString &path, QSize *size)
{
    QFile file(path);
    if (!file.exists())
        return false;
    QString line;
    // If opening fails, the line stays empty and the parser returns false.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        line = QTextStream(&file).readLine();
    return parseResolutionLine(line, size);
}

QSize cappedToScreen(QSize window, const QRect &screen)
{
    // One oversized direction replaces both: 2000 x 500 on a 1920 x 1080 screen becomes 1920 x
    // 1080.
    if (window.width() > screen.width() || window.height() > screen.height())
        return screen.size();
    return window;
}

QRect centredOn(QSize window, const QRect &screen)
{
    // A 1280 x 720 window on a 1920 x 1080 screen that starts at 1920,0 gets the offset 320,180
    // and so lands at 2240,180.
    const int left = screen.width() / 2 - window.width() / 2;
    const int top = screen.height() / 2 - window.height() / 2;
    return QRect(screen.topLeft() + QPoint(left, top), window);
}

} // namespace wrappergeometry
