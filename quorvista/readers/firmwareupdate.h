// The window that flashes new firmware into the sensor: pick a "*.bin",
// flash it, watch the download's log grow, get the outcome.
#ifndef FIRMWAREUPDATE_H
#define FIRMWAREUPDATE_H

#include <QString>
#include <QWidget>

class QTimer;
class firmwareUpdateThread;
namespace Ui { class FirmwareUpdate; }

class FirmwareUpdate : public QWidget
{
    Q_OBJECT
public:
    explicit FirmwareUpdate(QWidget *parent = nullptr);
    ~FirmwareUpdate() override;

    void setPortName(const QString &portName);
    void setProductCode(int productCode);
    void setClampedOption(quint8 option);
    void enableButtons();

    bool isBusy() const { return m_busy; }
    QString portName() const { return m_portName; }
    QString firmwarePath() const { return m_firmwarePath; }
    quint8 clampedOption() const { return m_option; }
    // Shows the log file (at most its last MiB); an unreadable file leaves
    // the text as it is.
    void showLogFile(const QString &path);
    // Where the open-file dialog starts.
    static QString startDirectory();

signals:
    void signalExecuteFirmwareUpdate();

public slots:
    void slotReadLogFile();
    void on_pushbuttonFirmware_clicked();
    void on_pushButtonFlashFirmware_clicked();
    void slotFirmwareUpdateSuccess(bool success, QString message);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void resetForm();
    void deleteWorker();

    Ui::FirmwareUpdate *ui;
    QString m_firmwarePath;
    QString m_portName;
    int m_productCode = 0;
    quint8 m_option = 100;
    firmwareUpdateThread *m_worker = nullptr;
    bool m_busy = false;
    QTimer *m_logTimer = nullptr;
};

#endif
