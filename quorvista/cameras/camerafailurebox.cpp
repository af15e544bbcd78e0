/*
 * Fills a DialogSeam request with an information icon, caption and text and passes it to
 * DialogSeam::message().
 */
#include "camerafailurebox.h"

#include "dialogseam.h"

void showCameraFailureBox()
{
    DialogSeam::Request box;
    box.icon = QMessageBox::Information;
    box.caption = QStringLiteral("Network Camera Manager");
    box.text = QStringLiteral("Can\u00b4t connect to camera!");
    box.buttons = QMessageBox::NoButton;
    DialogSeam::message(box);
}
