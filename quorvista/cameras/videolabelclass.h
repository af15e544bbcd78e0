// A label that keeps the full-size picture and shows it scaled to its own
// size, always rescaling from the full-size one.
#ifndef QUORVISTA_VIDEOLABELCLASS_H
#define QUORVISTA_VIDEOLABELCLASS_H

#include <QImage>
#include <QLabel>
#include <QPixmap>

class videolabelclass : public QLabel
{
    Q_OBJECT
public:
    explicit videolabelclass(QWidget *parent = nullptr);

    // Takes a picture: keeps it at full size and as RGB888 for encoders.
    void setPicture(const QImage &image);

    QPixmap fullSizePixmap;
    QImage frameImage;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

#endif
