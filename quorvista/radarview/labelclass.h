// A QLabel that hands its mouse, wheel, enter and leave events to its owner
// as signals, so the owner reacts in slots instead of subclassing the label.
#ifndef LABELCLASS_H
#define LABELCLASS_H

#include <QLabel>

class QEvent;
class QMouseEvent;
class QWheelEvent;

class labelclass : public QLabel
{
    Q_OBJECT
public:
    explicit labelclass(QWidget *parent = nullptr);
    ~labelclass() override;

signals:
    void signalMouseDoubleClick(QMouseEvent *event);
    void signalMousePressed(QMouseEvent *event);
    void signalMouseMove(QMouseEvent *event);
    void signalMouseWheel(QWheelEvent *event);
    void signalMouseRelease(QMouseEvent *event);
    void signalMouseEnterEvent(QEvent *event);
    void signalMouseLeaveEvent(QEvent *event);

protected:
    // Only emit: the label's own text selection and link handling stay off.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

#endif
