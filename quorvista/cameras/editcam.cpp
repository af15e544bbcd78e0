/*
 * Shows the texts of a camera entry for editing. fieldsOf() pairs each line edit with its entry
 * member, and the constructor, the ";" check and the Ok handler loop over that table. Input stays
 * in the widgets until it has passed inputProblem() on Ok; then it goes into the caller's list,
 * which the dialog points to but does not own.
 */
#include "editcam.h"

#include "dialogseam.h"
#include "searchdialog.h"
#include "ui_editcam.h"

namespace {

// The member pointer lets one loop read or write a different text of an entry on each pass,
// through entry.*f.member.
struct Field {
    QLineEdit *edit;
    QString NetworkCameraEntry::*member;
};

// The nine texts, in the order of the checks and of the stored form.
QVector<Field> fieldsOf(Ui::editcam *ui)
{
    return {{ui->lineEditName, &NetworkCameraEntry::name},
            {ui->lineEditAddress, &NetworkCameraEntry::address},
            {ui->lineEditUsername, &NetworkCameraEntry::username},
            {ui->lineEditPassword, &NetworkCameraEntry::password},
            {ui->lineEditManufacturer, &NetworkCameraEntry::manufacturer},
            {ui->lineEditModel, &NetworkCameraEntry::model},
            {ui->lineEditFirmwareVersion, &NetworkCameraEntry::firmwareVersion},
            {ui->lineEditSerialNumber, &NetworkCameraEntry::serialNumber},
            {ui->lineEditHardwareID, &NetworkCameraEntry::hardwareId}};
}

} // namespace

editcam::editcam(QWidget *parent, QList<NetworkCameraEntry> *list, int index)
    : QDialog(parent), ui(new Ui::editcam), cameraList(list), entryIndex(index)
{
    ui->setupUi(this);
    if (entryIndex == -1 || !cameraList || entryIndex < 0 || entryIndex >= cameraList->size())
        return;
    const NetworkCameraEntry &e = cameraList->at(entryIndex);
    for (const Field &f : fieldsOf(ui))
        f.edit->setText(e.*f.member);
}

editcam::~editcam()
{
    delete ui;
}

void editcam::on_pushButtonCancel_clicked()
{
    reject();
}

QString editcam::inputProblem() const
{
    const QString name = ui->lineEditName->text();
    // An edited entry is itself in the list and would match its own name, so this runs for new
    // entries. The list is not tested for null here, since the Ok handler has returned by then.
    if (entryIndex == -1) {
        for (const NetworkCameraEntry &e : *cameraList) {
            if (e.name == name)
                return QStringLiteral("Device Name already exists!");
        }
    }
    // ";" separates the stored fields; the device fields come from typing
    // or from a camera's reply, so they are held to it too.
    for (const Field &f : fieldsOf(ui)) {
        if (f.edit->text().contains(QLatin1Char(';')))
            return QStringLiteral("; is not allowed!");
    }
    if (ui->lineEditAddress->text().isEmpty())
        return QStringLiteral("Please enter the rstp address!");
    if (name.isEmpty())
        return QStringLiteral("Please enter a name!");
    return QString();
}

void editcam::on_pushButtonOk_clicked()
{
    // With three entries, -1 and 0 to 2 pass. For another index, or without a list, Ok does
    // nothing and the dialog stays open.
    if (!cameraList || (entryIndex != -1 && (entryIndex < 0 || entryIndex >= cameraList->size())))
        return;
    const QString problem = inputProblem();
    if (!problem.isEmpty()) {
        DialogSeam::information(QStringLiteral("Network Camera Manager"), problem);
        // Without accept() the dialog stays open and keeps the typed text for correction.
        return;
    }
    NetworkCameraEntry entry;
    if (entryIndex != -1)
        entry = cameraList->at(entryIndex); // keeps its flag
    for (const Field &f : fieldsOf(ui))
        entry.*f.member = f.edit->text();
    if (entryIndex == -1)
        cameraList->append(entry);
    else
        (*cameraList)[entryIndex] = entry;
    accept();
}

void editcam::on_pushButtonSearch_clicked()
{
    searchdialog search;
    if (DialogSeam::runDialog(search) != QDialog::Accepted)
        return;
    // Only the widgets change here; the found values meet the same checks as typed ones when Ok is
    // clicked.
    ui->lineEditAddress->setText(search.streamUri);
    ui->lineEditUsername->setText(search.username);
    ui->lineEditPassword->setText(search.password);
    // The model serves as a first name, so adding a second camera of the same model is refused as
    // a duplicate until the user changes the name.
    ui->lineEditName->setText(search.model);
    ui->lineEditModel->setText(search.model);
    ui->lineEditManufacturer->setText(search.manufacturer);
    ui->lineEditSerialNumber->setText(search.serialNumber);
    ui->lineEditHardwareID->setText(search.hardwareId);
    ui->lineEditFirmwareVersion->setText(search.firmwareVersion);
}
