/*
 * Scales the latest picture to the label in setPicture and again in resizeEvent, so detail lost by
 * shrinking returns when the label grows.
 */
#include "videolabelclass.h"

#include <QResizeEvent>

videolabelclass::videolabelclass(QWidget *parent) : QLabel(parent) {}

void videolabelclass::setPicture(const QImage &image)
{
    const QPixmap pixmap = QPixmap::fromImage(image);
    frameImage = image.convertToFormat(QImage::Format_RGB888);
    fullSizePixmap = pixmap;
    setPixmap(pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void videolabelclass::resizeEvent(QResizeEvent *event)
{
    // A label whose pixmap was cleared stays empty when resized.
    if (!fullSizePixmap.isNull() && !pixmap(Qt::ReturnByValue).isNull())
        setPixmap(fullSizePixmap.scaled(event->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    QWidget::resizeEvent(event);
}
