// Edits one entry of the network camera list in place, or appends a new
// one; can fill the fields from a camera found by the ONVIF search.
#ifndef QUORVISTA_EDITCAM_H
#define QUORVISTA_EDITCAM_H

#include "networkcameraentry.h"

#include <QDialog>
#include <QList>

namespace Ui {
class editcam;
}

class editcam : public QDialog
{
    Q_OBJECT
public:
    // index -1 appends a new entry; any other overwrites that entry.
    editcam(QWidget *parent, QList<NetworkCameraEntry> *cameraList, int index);
    ~editcam() override;

    // The caller sets the title and the Ok button's text through it.
    Ui::editcam *ui;

private slots:
    void on_pushButtonCancel_clicked();
    void on_pushButtonOk_clicked();
    void on_pushButtonSearch_clicked();

private:
    // The message for input that cannot be stored, or empty.
    QString inputProblem() const;

    QList<NetworkCameraEntry> *cameraList;
    int entryIndex;
};

#endif
