/*
 * Shows the found sensors as table rows and reports the chosen one as a row number. The
 * constructor copies the entries into a model, OK or a double click stores the current row and
 * accepts, and Cancel rejects without touching selectedIndex.
 */
#include "connectiondialog.h"
#include "ui_connectiondialog.h"

#include <QStandardItemModel>

connectiondialog::connectiondialog(QWidget *parent, const QList<SerialDeviceEntry> *devices)
    : QDialog(parent), ui(new Ui::connectiondialog)
{
    ui->setupUi(this);
    // Sorting would break the rule that a row number is also the index in the caller's list.
    ui->tableViewSerialList->setSortingEnabled(false);
    model = new QStandardItemModel(0, 4, this);
    const QStringList headers{"serial port", "sensor version", "serial number", "firmware version"};
    for (int column = 0; column < headers.size(); ++column)
        model->setHorizontalHeaderItem(column, new QStandardItem(headers[column]));
    ui->tableViewSerialList->setModel(model);
    // The pointer is dereferenced unchecked, so devices must not be null; an empty list is fine.
    for (const SerialDeviceEntry &device : *devices) {
        model->appendRow({new QStandardItem(device.portName), new QStandardItem(device.sensorVersion),
                          new QStandardItem(device.serialNumber), new QStandardItem(device.firmwareVersion)});
    }
    ui->tableViewSerialList->resizeColumnsToContents();
    if (model->rowCount() > 0)
        ui->tableViewSerialList->selectRow(0);
}

connectiondialog::~connectiondialog()
{
    delete ui;
}

void connectiondialog::on_pushButtonOk_clicked()
{
    const int row = ui->tableViewSerialList->currentIndex().row();
    // An invalid current index has row -1, as with an empty table: the dialog then stays open.
    if (row < 0)
        return;
    selectedIndex = row;
    accept();
}

void connectiondialog::on_pushButtonCancel_clicked()
{
    reject();
}

// The double click has just made its row current: take it from there.
void connectiondialog::on_tableViewSerialList_doubleClicked(const QModelIndex &)
{
    on_pushButtonOk_clicked();
}
