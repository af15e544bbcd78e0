// The serial port chooser of the firmware update: the ports in a combo box,
// the first "Silicon Labs" port preselected, its manufacturer as tool tip.
#ifndef QUORVISTA_COMDIALOG_H
#define QUORVISTA_COMDIALOG_H

#include "portnames.h"

#include <QDialog>
#include <QList>
#include <QMultiHash>
#include <QString>

class Ui_COMDialog;

class COMDialog : public QDialog
{
    Q_OBJECT

public:
    // Lists the machine's ports (the port-naming layer).
    explicit COMDialog(QWidget *parent = nullptr);
    // Lists the given ports, in their order.
    COMDialog(QWidget *parent, const QList<OrqPortInfo> &ports);
    ~COMDialog() override;

    QString portName; // the chosen port after OK

    Ui_COMDialog *ui;

private slots:
    void on_buttonBox_accepted();
    void on_comboBox_COMPortList_currentTextChanged(const QString &text);

private:
    void fill(const QList<OrqPortInfo> &ports);

    // Manufacturer to port names; a key's values stand most recent first.
    QMultiHash<QString, QString> manufacturerPorts;
};

#endif
