#include "dotscatter.h"

#include <cmath>

QPixmap discPixmap(const QColor &colour, double diameter)
{
    // Room for the cosmetic pen's half pixel around the disc, odd so that
    // the disc's centre is the middle of a pixel.
    const int side = int(std::ceil(diameter)) / 2 * 2 + 3;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QCPPainter painter(&pixmap);
    painter.setAntialiasing(true);
    QCPScatterStyle disc(QCPScatterStyle::ssDisc, colour, colour, diameter);
    disc.applyTo(&painter, QPen(colour));
    disc.drawShape(&painter, side / 2.0, side / 2.0);
    return pixmap;
}

QCPScatterStyle discScatter(const QColor &colour, double diameter)
{
    return QCPScatterStyle(discPixmap(colour, diameter));
}
