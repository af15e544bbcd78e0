/*
 * Edits the camera list in memory, writes it to the store after a confirmed change and then
 * rebuilds the visible list from it. Rows stand in list order, which lets Edit use the row as an
 * index, while Connect and Remove look the entry up by name. Connect leaves its result in
 * streamUrl for the caller to read once the dialog has closed.
 */
#include "mynetcamdialog.h"

#include "cameraliststore.h"
#include "camerastreamurl.h"
#include "dialogseam.h"
#include "editcam.h"
#include "ui_editcam.h"
#include "ui_mynetcamdialog.h"

myNetCamDialog::myNetCamDialog(QWidget *parent) : QDialog(parent), ui(new Ui::myNetCamDialog)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Network Camera Manager"));
    streamUrl = QString();
    loadCameraList();
    refreshDeviceList();
}

myNetCamDialog::~myNetCamDialog()
{
    delete ui;
}

void myNetCamDialog::loadCameraList()
{
    cameraList = cameraliststore::load();
}

void myNetCamDialog::saveCameraList()
{
    cameraliststore::save(cameraList);
}

void myNetCamDialog::refreshDeviceList()
{
    // Clearing also drops the selection, so after a change an entry must be picked again before
    // Edit, Remove or Connect does anything.
    ui->listWidgetDeviceList->clear();
    for (const NetworkCameraEntry &entry : cameraList)
        ui->listWidgetDeviceList->addItem(entry.name);
}

int myNetCamDialog::selectedEntry() const
{
    const QList<QListWidgetItem *> selected = ui->listWidgetDeviceList->selectedItems();
    if (selected.isEmpty())
        return -1;
    const QString name = selected.first()->text();
    for (int i = 0; i < cameraList.size(); ++i) {
        if (cameraList.at(i).name == name)
            return i;
    }
    return -1;
}

QString myNetCamDialog::selectedStreamUrl()
{
    const int i = selectedEntry();
    if (i < 0)
        return QString();
    const NetworkCameraEntry &entry = cameraList.at(i);
    // The result carries the user name and password, so it must stay out of logs.
    return streamUrlWithCredentials(entry.address, entry.username, entry.password);
}

bool myNetCamDialog::runEditor(int index, const QString &title, const QString &button)
{
    // The editor gets a pointer to the list itself, so its changes are already in cameraList when
    // it returns; callers save and refresh only after Accepted.
    editcam editor(nullptr, &cameraList, index);
    editor.setWindowTitle(title);
    editor.ui->pushButtonOk->setText(button);
    return DialogSeam::runDialog(editor) == QDialog::Accepted;
}

void myNetCamDialog::on_pushButtonCancel_clicked()
{
    reject();
}

void myNetCamDialog::on_pushButtonAdd_clicked()
{
    if (!runEditor(-1, QStringLiteral("Add Camera"), QStringLiteral("Add")))
        return;
    saveCameraList();
    refreshDeviceList();
}

void myNetCamDialog::on_pushButtonEdit_clicked()
{
    if (ui->listWidgetDeviceList->selectedItems().isEmpty())
        return;
    // The current row is separate from the selection and is -1 without a current item, hence its
    // own range check.
    const int row = ui->listWidgetDeviceList->currentRow();
    if (row < 0 || row >= cameraList.size())
        return;
    if (!runEditor(row, QStringLiteral("Edit Camera"), QStringLiteral("Save")))
        return;
    saveCameraList();
    refreshDeviceList();
}

void myNetCamDialog::on_pushButtonRemove_clicked()
{
    if (ui->listWidgetDeviceList->selectedItems().isEmpty())
        return;
    if (DialogSeam::question(QStringLiteral("Network Camera Manager"),
                             QStringLiteral("Do you really want to remove the selected Camera?"),
                             QMessageBox::Yes | QMessageBox::No, this)
        == QMessageBox::No)
        return;
    const int i = selectedEntry();
    // removeAt needs a valid index, and -1 means that no entry matched.
    if (i >= 0)
        cameraList.removeAt(i);
    saveCameraList();
    refreshDeviceList();
}

void myNetCamDialog::on_pushButtonConnect_clicked()
{
    if (ui->listWidgetDeviceList->selectedItems().isEmpty())
        return;
    // Set before accept() ends the dialog; networkCamera::openCameraManager treats an empty URL
    // like a cancel.
    streamUrl = selectedStreamUrl();
    accept();
}

void myNetCamDialog::on_listWidgetDeviceList_itemDoubleClicked(QListWidgetItem *)
{
    on_pushButtonConnect_clicked();
}
