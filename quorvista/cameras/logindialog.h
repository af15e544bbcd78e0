// Asks for a network camera's user name and password before the ONVIF
// requests; checks nothing (a camera without authentication takes both
// empty).
#ifndef QUORVISTA_LOGINDIALOG_H
#define QUORVISTA_LOGINDIALOG_H

#include <QDialog>
#include <QString>

namespace Ui {
class logindialog;
}

class logindialog : public QDialog
{
    Q_OBJECT
public:
    explicit logindialog(QWidget *parent = nullptr);
    ~logindialog() override;

    // Set when Ok is pressed; empty until then.
    QString username;
    QString password;

private slots:
    void on_pushButtonCancel_clicked();
    void on_pushButtonOk_clicked();

private:
    Ui::logindialog *ui;
};

#endif
