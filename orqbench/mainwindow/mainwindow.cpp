// Construction, destruction, the enabled states and the stored firmware directory.
#include "mainwindow.h"
#include "rangeprofileplot.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>


// The port list and the rates are filled in while disconnected, and the controls stay locked until
// a connect succeeds.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
    , productCode(7318)
    , rangeProfileWindow(nullptr)
    , pointCloudTable(nullptr)
{
    ui->setupUi(this);
    on_pushButton_comPortRefresh_clicked();
    ui->comboBox_setBaudRate->addItem(QStringLiteral("115200"));
    ui->comboBox_setBaudRate->addItem(QStringLiteral("1250000"));
    enableControls(false);
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty()) {
        const QRect screen = screens.first()->geometry();
        // Centres the window on the first screen: 1000 pixels wide on a 1920 pixel screen gives x
        // = 460.
        move((screen.width() - geometry().width()) / 2, (screen.height() - geometry().height()) / 2);
    }
    ui->tabWidget->setCurrentIndex(0);
}

// Both extra windows may still be null if their buttons were never used; deleting null does
// nothing. The table has no parent that would delete it.
MainWindow::~MainWindow()
{
    delete rangeProfileWindow;
    delete pointCloudTable;
    delete ui;
}

void MainWindow::enableControls(bool connected)
{
    ui->pushButton_connect->setEnabled(!connected);
    ui->pushButton_disconnect->setEnabled(connected);
    ui->groupBox_Sensor->setEnabled(connected);
    ui->groupBox_Application->setEnabled(connected);
    ui->groupBox_recording->setEnabled(connected);
    // Tab 0 is left out, so it stays reachable without a sensor.
    for (int tab = 1; tab <= 3; ++tab)
        ui->tabWidget->setTabEnabled(tab, connected);
}

namespace {
// The program sets no application name: the executable's base name serves.
const char kOrganisation[] = "Korvanex GmbH";
} // namespace

// The stored directory is used only while it still exists as a directory. A missing key, an empty
// value or a removed folder falls back to the home directory.
QString MainWindow::lastPath(const QString &key) const
{
    QSettings settings(QLatin1String(kOrganisation), QCoreApplication::applicationName());
    if (settings.contains(key)) {
        const QString directory = settings.value(key).toString();
        if (!directory.isEmpty() && QFileInfo(directory).isDir())
            return directory;
    }
    return QDir::homePath();
}

void MainWindow::saveLastPath(const QString &directory, const QString &key) const
{
    // Must name the same organisation and application as lastPath, or the value would not be found
    // again.
    QSettings settings(QLatin1String(kOrganisation), QCoreApplication::applicationName());
    settings.setValue(key, directory);
}
