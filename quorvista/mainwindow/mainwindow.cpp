#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "firmwareupdate.h"
#include "metatypes.h"
#include "qrecorddata.h"
#include "quitseam.h"
#include "quorvistaversion.h"
#include "qvideodecoder.h"
#include "serialread.h"
#include "swplot.h"
#include "targetlistwindow.h"
#include "tcpread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

namespace {

const char dockStyle[] =
    "QDockWidget { color: white; titlebar-close-icon: url(:icons/windowClose.png); "
    "titlebar-normal-icon: url(:icons/windowSize.png); }\n"
    "QDockWidget::title { background-color: rgb(0, 51, 102);text-align: left; }\n"
    "QPushButton { color: rgb(255, 255, 255);"
    "background-color: rgb(0, 51, 102);"
    "padding: 6px; }\n"
    "QPushButton:pressed { background-color: rgb(200, 220, 235);"
    "border-style: inset; }\n"
    "QPushButton:disabled { background-color: rgb(220, 220, 220); }\n"
    "QComboBox { color: rgb(255, 255, 255);background-color: rgb(0, 51, 102); }\n"
    "QComboBox:disabled { background-color: rgb(220, 220, 220); }";

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    // A sensor connection enables recording.
    ui->actionRecord->setVisible(true);
    ui->actionRecord->setEnabled(false);
    ui->actionPlayback->setVisible(true);

    // Before any reader or playback object can queue a record to us.
    registerQuorvistaMetaTypes();

    initStatusBar();

    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->toolBar->addWidget(spacer);

    // Repeating, but its slot stops it: one clearing per status text.
    statusTimer.setInterval(5000);
    connect(&statusTimer, SIGNAL(timeout()), this, SLOT(slotClearStatusLabel()));

    setVersionTitle();

    videoDecoder = new qVideoDecoder(120);
    videoDecoder->hide();

    targetListWindow = new targetlistwindow;

    // The radar view itself is never shown: its layout with the event label
    // moves into the central area.
    radarView = new swplot;
    ui->plotWidget2->setLayout(radarView->layout());

    connect(radarView, SIGNAL(signalRangeStatusbar(float32_kt)), this, SLOT(slotRangeStatusbar(float32_kt)));
    connect(this, SIGNAL(signalHoldPlot(bool)), radarView, SLOT(slotHoldTracks(bool)));
    connect(this, SIGNAL(signalHideStaticDetections(bool)), radarView, SLOT(slotHideStaticTargets(bool)));
    connect(this, SIGNAL(signalHideMovingDetections(bool)), radarView, SLOT(slotHideMovingTargets(bool)));
    connect(this, SIGNAL(signalHideTargets(bool)), radarView, SLOT(slotHideTargets(bool)));
    connect(this, SIGNAL(signalHideSensorBeam(bool)), radarView, SLOT(slotHideSensorBeam(bool)));
    connect(this, SIGNAL(signalHideStaticTargets(bool)), radarView, SLOT(slotHideStaticTargets(bool)));
    connect(this, SIGNAL(signalHoldTracks(bool)), radarView, SLOT(slotHoldTracks(bool)));
    connect(this, SIGNAL(signalShowGrid(bool)), radarView, SLOT(slotShowGrid(bool)));
    connect(this, SIGNAL(signalChangeCircle(int,int)), radarView, SLOT(slotChangeCircle(int,int)));
    connect(this, SIGNAL(signalChangePointSize(double)), radarView, SLOT(slotChangePointSize(double)));
    connect(this, SIGNAL(signalDistanceYMin(double)), radarView, SLOT(slotDistanceYMin(double)));
    connect(this, SIGNAL(signalDistanceYMax(double)), radarView, SLOT(slotDistanceYMax(double)));
    connect(this, SIGNAL(signalDistanceXMin(double)), radarView, SLOT(slotDistanceXMin(double)));
    connect(this, SIGNAL(signalDistanceXMax(double)), radarView, SLOT(slotDistanceXMax(double)));
    connect(this, SIGNAL(signalDefineStaticMin(double)), radarView, SLOT(slotDefineStaticMin(double)));
    connect(this, SIGNAL(signalDefineStaticMax(double)), radarView, SLOT(slotDefineStaticMax(double)));
    connect(this, SIGNAL(signalBeamLength(double)), radarView, SLOT(slotBeamLength(double)));
    connect(ui->toolBar, SIGNAL(visibilityChanged(bool)), this, SLOT(slotToolBarvisibilityChanged(bool)));

    // A sensor connection enables the parameters.
    ui->labelSearchStatus->hide();
    ui->pushButtonSendParameter->setEnabled(false);
    ui->tabWidgetParameter->setEnabled(false);
    ui->tabWidgetParameter->setCurrentIndex(0);

    restoreDefaultView = false;
    rangeOffset = 0;
    rangeBinWidth = 0.04998752f;

    // Metres: 0 to 500 ahead, -120 to 120 across.
    radarView->slotDistanceYMin(0);
    radarView->slotDistanceYMax(500);
    radarView->slotDistanceXMin(-120);
    radarView->slotDistanceXMax(120);

    initPlots();
    initStyle();
}

MainWindow::~MainWindow()
{
    // A running recording first leaves the reader, which offers its CSV
    // exports while it still exists; the recorder's own save dialog follows
    // below, once nothing queued can reach the window any more.
    detachRecorder();
    deleteAboutDialog();
    delete serialReader;
    serialReader = nullptr;
    delete tcpReader;
    tcpReader = nullptr;
    // The readers are gone, so nothing new is queued to us. What they queued
    // before must not run in the nested event loop of the recorder's save
    // dialog below, and neither may the timers.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    statusTimer.stop();
    fileSizeTimer.stop();

    deleteCameraWidget();
    delete firmwareUpdate;
    firmwareUpdate = nullptr;
    delete videoDecoder;
    videoDecoder = nullptr;
    deletePlayback();
    delete recorder;
    recorder = nullptr;
    delete radarView;
    radarView = nullptr;
    // Last: everything above may still run slots that read the form.
    delete ui;
    ui = nullptr;
}

void MainWindow::initStatusBar()
{
    // Four equal quarters, left to right.
    for (QLabel **label : {&labelConnection, &labelLeft, &labelMiddle, &labelRight}) {
        *label = new QLabel(this);
        (*label)->setFrameStyle(QFrame::StyledPanel);
        ui->statusBar->addPermanentWidget(*label, 1);
    }
    labelConnection->setText(tr("Disconnected"));
}

void MainWindow::setVersionTitle()
{
    setWindowTitle(QStringLiteral("ORQ Quorvista v.")
                   + QString::number(quorvistaVersion, 'f', quorvistaVersionDecimals));
}

void MainWindow::initStyle()
{
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    ui->menuBar->setStyleSheet(
        QStringLiteral("background-color: rgb(255, 255, 255); selection-color: rgb(195, 195, 195);"));
    ui->toolBar->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    ui->statusBar->setStyleSheet(QStringLiteral("border: 0px; color: white; background-color: rgb(0, 51, 102)"));
    for (QDockWidget *dock : {ui->dockWidgetRangeTime, ui->dockWidgetVelocityTime, ui->dockWidgetConnection,
                              ui->dockWidgetParameter, ui->dockWidgetRangeProfile})
        dock->setStyleSheet(QString::fromLatin1(dockStyle));

    // The logo stands at the right end of the tool bar, behind the spacer.
    auto *logo = new QLabel(this);
    logo->setPixmap(QPixmap(QStringLiteral(":/icons/KorvanexBlockLogo"))
                        .scaled(146, 65, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->toolBar->addWidget(logo);

    ui->labelSensorFWVersionInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorSerialNumberInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorBootloaderVersionInformation->setText(QStringLiteral("0.0.0"));
    ui->labelSensorVersionInformation->setText(QStringLiteral("0000"));
}

void MainWindow::on_actionExit_triggered()
{
    QuitSeam::quit();
}

void MainWindow::slotWriteStatusbar(QString Status)
{
    labelMiddle->setText(Status);
    statusTimer.start();
}

void MainWindow::slotClearStatusLabel()
{
    labelMiddle->setText(QString());
    statusTimer.stop();
}

void MainWindow::slotWriteElapsedTime(uint32_t ElapsedTime)
{
    // Readers report it; the window shows nothing of it.
    Q_UNUSED(ElapsedTime);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QuitSeam::quit();
    event->accept();
}
