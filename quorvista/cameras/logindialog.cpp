/*
 * Copies both fields into the public members before accepting, so the caller can read them after
 * the dialog closes; Cancel leaves them unchanged.
 */
#include "logindialog.h"

#include "ui_logindialog.h"

logindialog::logindialog(QWidget *parent) : QDialog(parent), ui(new Ui::logindialog)
{
    ui->setupUi(this);
}

logindialog::~logindialog()
{
    delete ui;
}

void logindialog::on_pushButtonCancel_clicked()
{
    reject();
}

void logindialog::on_pushButtonOk_clicked()
{
    username = ui->lineEditUsername->text();
    password = ui->lineEditPassword->text();
    accept();
}
