/*
 * Rewords the base zoomer's tracker text and gives it a background: 2.34 and 5 read "2.3 , 5.0".
 */
#include "myzoomer.h"

#include <QBrush>
#include <QColor>

QwtText MyZoomer::trackerTextF(const QPointF &pos) const
{
    QwtText text = QwtPlotZoomer::trackerTextF(pos);
    text.setText(QString::number(pos.x(), 'f', 1) + " , " + QString::number(pos.y(), 'f', 1));
    QColor background(Qt::white);
    background.setAlpha(200);
    text.setBackgroundBrush(QBrush(background));
    return text;
}
