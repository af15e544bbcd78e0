// The device chooser: several sensors were found, the user picks one.
#ifndef QUORVISTA_CONNECTIONDIALOG_H
#define QUORVISTA_CONNECTIONDIALOG_H

#include "serialdeviceentry.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>

class QStandardItemModel;

namespace Ui {
class connectiondialog;
}

class connectiondialog : public QDialog
{
    Q_OBJECT

public:
    // The list is read here only; row 0 starts selected.
    connectiondialog(QWidget *parent, const QList<SerialDeviceEntry> *devices);
    ~connectiondialog() override;

    Ui::connectiondialog *ui;
    // The chosen row after an accepted exec(); -1: none. An int, so that
    // any number of rows can be chosen.
    int selectedIndex = -1;

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_tableViewSerialList_doubleClicked(const QModelIndex &index);

private:
    QStandardItemModel *model;
};

#endif
