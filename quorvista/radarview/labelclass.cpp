/*
 * Turns each overridden handler into one signal that carries the event pointer, without calling
 * QLabel's own handler. The event belongs to whoever delivers it, so a slot must use it during the
 * emit and not keep the pointer.
 */
#include "labelclass.h"

labelclass::labelclass(QWidget *parent)
    : QLabel(parent)
{
}

labelclass::~labelclass() = default;

void labelclass::mousePressEvent(QMouseEvent *event) { emit signalMousePressed(event); }
void labelclass::mouseReleaseEvent(QMouseEvent *event) { emit signalMouseRelease(event); }
void labelclass::mouseDoubleClickEvent(QMouseEvent *event) { emit signalMouseDoubleClick(event); }
void labelclass::mouseMoveEvent(QMouseEvent *event) { emit signalMouseMove(event); }
void labelclass::wheelEvent(QWheelEvent *event) { emit signalMouseWheel(event); }
void labelclass::enterEvent(QEvent *event) { emit signalMouseEnterEvent(event); }
void labelclass::leaveEvent(QEvent *event) { emit signalMouseLeaveEvent(event); }
