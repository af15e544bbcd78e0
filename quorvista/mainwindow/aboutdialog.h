// The about box: the program's name and version, a warranty notice, and the
// way into the firmware update.
#ifndef QUORVISTA_ABOUTDIALOG_H
#define QUORVISTA_ABOUTDIALOG_H

#include <QString>
#include <QWidget>

namespace Ui {
class AboutDialog;
}

class AboutDialog : public QWidget
{
    Q_OBJECT
public:
    // Always a window of its own: the parent is not used.
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

signals:
    void signalFirmwareUpdate();

private slots:
    void on_closeButton_clicked();
    void on_pushButtonFirmwareUpdate_clicked();

private:
    Ui::AboutDialog *ui;
    QString titleText;
    QString infoText;
};

#endif
