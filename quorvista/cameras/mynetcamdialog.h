// "Network Camera Manager": the user's list of network cameras, kept in
// the camera store. Add, edit and remove entries; Connect hands back the
// chosen camera's stream URL with its credentials inserted.
#ifndef QUORVISTA_MYNETCAMDIALOG_H
#define QUORVISTA_MYNETCAMDIALOG_H

#include "networkcameraentry.h"

#include <QDialog>
#include <QList>
#include <QString>

class QListWidgetItem;

namespace Ui {
class myNetCamDialog;
}

class myNetCamDialog : public QDialog
{
    Q_OBJECT
public:
    explicit myNetCamDialog(QWidget *parent = nullptr);
    ~myNetCamDialog() override;

    // The URL to open after Connect; may be empty (nothing to open).
    QString streamUrl;
    QList<NetworkCameraEntry> cameraList;

signals:
    // For callers to connect; the URL travels through streamUrl.
    void signalTryToConnect(QString url);

private slots:
    void on_pushButtonCancel_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonEdit_clicked();
    void on_pushButtonRemove_clicked();
    void on_pushButtonConnect_clicked();
    void on_listWidgetDeviceList_itemDoubleClicked(QListWidgetItem *item);

private:
    void refreshDeviceList();
    QString selectedStreamUrl();
    void saveCameraList();
    void loadCameraList();
    // Runs the editor on an entry (-1: a new one); true when it changed the list.
    bool runEditor(int index, const QString &title, const QString &button);
    // The first entry named like the first selected row, or -1.
    int selectedEntry() const;

    Ui::myNetCamDialog *ui;
};

#endif
