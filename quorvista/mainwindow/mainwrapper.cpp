/*
 * Wraps the main window in a frameless outer window that supplies its own title bar, its buttons,
 * and moving and resizing by mouse. The window filters its own events: a press notes the grabbed
 * edges or the title, moves act on that note, and the release ends it. The first Show event
 * restores the stored view settings, after which the constructor fits the window to the primary
 * screen. The close label and an ordinary close event both save the settings before anything shuts
 * down. The geometry arithmetic is left to wrappergeometry.
 */
#include "mainwrapper.h"
#include "ui_mainwrapper.h"

#include "mainwindow.h"
#include "quitseam.h"
#include "quorvistaversion.h"
#include "swplot.h"
#include "viewsettings.h"
#include "wrappergeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScreen>

using namespace wrappergeometry;

namespace {
// The resting style of all three title bar buttons; the close button has a red hover style of its
// own.
const char *const labelNormal = "background-color: rgb(0, 51, 102);\ncolor: rgb(255, 255, 255);";
const char *const labelCloseHover = "background-color: rgb(232, 17, 35);\ncolor: rgb(255, 255, 255);";
const char *const labelHover = "background-color: rgb(200, 220, 235);\ncolor: rgb(255, 255, 255);";

// Without a primary screen the rectangle is empty, which keepOnScreenAndCentre() takes as a reason
// to leave the window alone.
QRect primaryScreenGeometry()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
} // namespace

// Builds and also shows the window. The order at the end matters: start size, cap to the screen,
// show, which may restore another geometry, and then the final fit.
mainwrapper::mainwrapper(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::mainwrapper)
{
    ui->setupUi(this);
    mainWindow = new MainWindow();
    // The layout gives the main window a parent, which then deletes it; the destructor therefore
    // leaves it out.
    ui->gridLayout->addWidget(mainWindow);

    // Without the system frame there is no native title bar or border, so the handlers below have
    // to do the moving, resizing and closing.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_MouseTracking);
    // Makes Qt send HoverMove events, from which the resize cursor is kept up to date while no
    // button is pressed.
    setAttribute(Qt::WA_Hover);
    // A filter sees an event before the window's own event() does, so the cases that eventFilter()
    // answers with true never reach the usual handlers.
    installEventFilter(this);

    // Has no parent, so the destructor deletes it. In this code it only stores the frame during a
    // resize.
    rubberBand = new QRubberBand(QRubberBand::Rectangle);

    const QPixmap logo(QStringLiteral(":/icons/Korvanex_stripes.png"));
    if (!logo.isNull())
        ui->labelZubLogo->setPixmap(logo.scaled(30, 15, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->labelTitle->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 51, 102);color: rgb(255, 255, 255);"));
    const QString title = QStringLiteral("ORQ Quorvista v.") + QString::number(quorvistaVersion, 'f', quorvistaVersionDecimals);
    setWindowTitle(title);
    ui->labelTitle->setText(title);

    connect(ui->labelClose, &labelclass::signalMouseEnterEvent, this, &mainwrapper::slotMouseEnterClose);
    connect(ui->labelClose, &labelclass::signalMouseLeaveEvent, this, &mainwrapper::slotMouseLeaveClose);
    connect(ui->labelClose, &labelclass::signalMousePressed, this, &mainwrapper::slotMousePressedClose);
    connect(ui->labelMaximize, &labelclass::signalMouseEnterEvent, this, &mainwrapper::slotMouseEnterMaximize);
    connect(ui->labelMaximize, &labelclass::signalMouseLeaveEvent, this, &mainwrapper::slotMouseLeaveMaximize);
    connect(ui->labelMaximize, &labelclass::signalMousePressed, this, &mainwrapper::slotMousePressedMaximize);
    connect(ui->labelMinimize, &labelclass::signalMouseEnterEvent, this, &mainwrapper::slotMouseEnterMinimize);
    connect(ui->labelMinimize, &labelclass::signalMouseLeaveEvent, this, &mainwrapper::slotMouseLeaveMinimize);
    connect(ui->labelMinimize, &labelclass::signalMousePressed, this, &mainwrapper::slotMousePressedMinimize);

    applyStartSize();
    resize(wrappergeometry::cappedToScreen(size(), primaryScreenGeometry()));
    show(); // the first Show restores the stored view settings
    keepOnScreenAndCentre();
}

mainwrapper::~mainwrapper()
{
    delete ui;
    delete rubberBand;
}

// Takes the start size from a file next to the program. If that cannot be read, the size from the
// form stays.
void mainwrapper::applyStartSize()
{
    QSize start;
    if (wrappergeometry::readResolutionFile(QCoreApplication::applicationDirPath()
                                                + QStringLiteral("/resolution.cfg"),
                                            &start))
        resize(start);
}

// A restored geometry may be larger than this screen (Qt restores it as
// stored), and the title bar is the frameless window's only handle: cap
// again, then centre on the primary screen where it really is.
void mainwrapper::keepOnScreenAndCentre()
{
    const QRect screen = primaryScreenGeometry();
    if (screen.isEmpty())
        return;
    const QSize capped = wrappergeometry::cappedToScreen(size(), screen);
    setGeometry(wrappergeometry::centredOn(capped, screen));
}

// The flag is set before restoring, so a further Show event caused by the restore itself does not
// start it again.
void mainwrapper::restoreOnFirstShow()
{
    if (viewRestored)
        return;
    viewRestored = true;
    viewsettings::restoreWrapper(*this, mainWindow ? mainWindow->radarView : nullptr);
}

// After the restore-default action nothing is saved, or closing the program would write back the
// settings that the action has just removed.
void mainwrapper::saveSettings()
{
    if (!mainWindow || mainWindow->restoreDefaultView)
        return;
    viewsettings::save(*this, *mainWindow, *mainWindow->radarView);
}

// Hands back through edges which borders lie under the pointer. Hovering and pressing keep
// separate results, hoverEdges and pressedEdges.
void mainwrapper::calculateResizeEdges(const QPoint &globalPos, const QRect &frame, int &edges) const
{
    edges = wrappergeometry::hitTest(globalPos, frame, borderWidth);
}

// Shows a resize cursor near the border. A maximised or full-screen window cannot be resized this
// way, so there it only takes back a cursor set earlier.
void mainwrapper::updateCursorShape(const QPoint &globalPos)
{
    if (isFullScreen() || isMaximized()) {
        if (cursorChanged)
            unsetCursor();
        return;
    }
    // During a drag the cursor keeps its shape, even if the pointer strays from the border.
    if (leftButtonPressed)
        return;
    calculateResizeEdges(globalPos, frameGeometry(), hoverEdges);
    cursorChanged = true;
    // Opposite corners share a diagonal cursor. Any other value, such as no edge at all, gives the
    // normal cursor back.
    switch (hoverEdges) {
    case Left:
    case Right:
        setCursor(Qt::SizeHorCursor);
        break;
    case Top:
    case Bottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case TopLeft:
    case BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRight:
    case BottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        unsetCursor();
        cursorChanged = false;
        break;
    }
}

void mainwrapper::mouseHover(QHoverEvent *e)
{
    updateCursorShape(mapToGlobal(e->pos()));
}

void mainwrapper::mouseLeave(QEvent *)
{
    // A fast resize can carry the pointer out of the window; the cursor must not change in the
    // middle of it.
    if (!leftButtonPressed)
        unsetCursor();
}

// Notes what the press has grabbed, for mouseMove() to act on: the title label, the borders, or
// neither.
void mainwrapper::mousePress(QMouseEvent *e)
{
    const QPoint pos = e->localPos().toPoint();
    titleDragActive = childAt(pos) == ui->labelTitle;
    dragStartPos = pos;
    if (e->button() != Qt::LeftButton)
        return;
    leftButtonPressed = true;
    // Fixed for the whole drag, so the same edges keep moving wherever the pointer goes.
    calculateResizeEdges(e->globalPos(), frameGeometry(), pressedEdges);
    if (pressedEdges != None)
        rubberBand->setGeometry(frameGeometry());
}

// pressedEdges may keep its old value: it is read only while leftButtonPressed is set, and the
// next left press works it out anew.
void mainwrapper::mouseRelease(QMouseEvent *e)
{
    titleDragActive = false;
    if (e->button() == Qt::LeftButton)
        leftButtonPressed = false;
}

void mainwrapper::mouseMove(QMouseEvent *e)
{
    const QPoint global = e->screenPos().toPoint();
    if (leftButtonPressed) {
        if (pressedEdges != None) {
            // Starts from the frame stored by the previous step, and takes the minimum size into
            // account.
            const QRect frame = wrappergeometry::resizedFrame(rubberBand->frameGeometry(), pressedEdges,
                                                              global, minimumSize(), frameGeometry());
            // A frameless window has the same frame and inner geometry, so a frame rectangle can
            // be set directly.
            setGeometry(frame);
            rubberBand->setGeometry(frame);
        }
    } else {
        updateCursorShape(global);
    }
    // Positions are relative to the window, which moves along. Pressed at (50, 10) and now at (58,
    // 13), the window moves by (8, 3) and the pointer is at (50, 10) in it again, so the start
    // position stays valid for the next step.
    if (titleDragActive) {
        if (QWidget *top = window())
            top->move(top->pos() + (e->localPos().toPoint() - dragStartPos));
    }
}

void mainwrapper::mouseDoubleClick(QMouseEvent *e)
{
    QWidget *child = childAt(e->localPos().toPoint());
    if (child == ui->labelTitle || child == ui->labelZubLogo)
        toggleMaximized();
}

void mainwrapper::toggleMaximized()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

// The event was sent to the label. Calling QWidget::event() directly hands it to the base class
// without passing eventFilter(); the other hover slots do the same.
void mainwrapper::slotMouseEnterClose(QEvent *event)
{
    ui->labelClose->setStyleSheet(QLatin1String(labelCloseHover));
    QWidget::event(event);
}

void mainwrapper::slotMouseLeaveClose(QEvent *event)
{
    ui->labelClose->setStyleSheet(QLatin1String(labelNormal));
    QWidget::event(event);
}

// Saves first, because after the quit the windows may no longer be there to read from.
void mainwrapper::slotMousePressedClose(QMouseEvent *event)
{
    saveSettings();
    QuitSeam::quit();
    QWidget::mousePressEvent(event);
}

void mainwrapper::slotMouseEnterMaximize(QEvent *event)
{
    ui->labelMaximize->setStyleSheet(QLatin1String(labelHover));
    QWidget::event(event);
}

void mainwrapper::slotMouseLeaveMaximize(QEvent *event)
{
    ui->labelMaximize->setStyleSheet(QLatin1String(labelNormal));
    QWidget::event(event);
}

void mainwrapper::slotMousePressedMaximize(QMouseEvent *event)
{
    toggleMaximized();
    QWidget::mousePressEvent(event);
}

void mainwrapper::slotMouseEnterMinimize(QEvent *event)
{
    ui->labelMinimize->setStyleSheet(QLatin1String(labelHover));
    QWidget::event(event);
}

void mainwrapper::slotMouseLeaveMinimize(QEvent *event)
{
    ui->labelMinimize->setStyleSheet(QLatin1String(labelNormal));
    QWidget::event(event);
}

void mainwrapper::slotMousePressedMinimize(QMouseEvent *event)
{
    showMinimized();
    QWidget::mousePressEvent(event);
}

// Turns the window's raw events into calls of the handlers above. Mouse events that a child widget
// ignores are passed up by Qt and arrive here too, with positions in window coordinates.
bool mainwrapper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePress(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseRelease(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClick(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        mouseMove(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::Leave:
        mouseLeave(event);
        return true;
    // Comes with each show, but only the first one restores anything.
    case QEvent::Show:
        restoreOnFirstShow();
        return true;
    case QEvent::HoverMove:
        mouseHover(static_cast<QHoverEvent *>(event));
        return true;
    default:
        // Every other event goes on to the window's own handler, once.
        return QMainWindow::eventFilter(watched, event);
    }
}

// Marks the window as mapped after a state change that does not leave it minimised, such as coming
// back from the task bar.
void mainwrapper::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        setAttribute(Qt::WA_Mapped);
}

// The sensor is drawn anew for the new size. The check lets a resize pass when there is no main
// window or radar view.
void mainwrapper::resizeEvent(QResizeEvent *event)
{
    if (mainWindow && mainWindow->radarView) {
        mainWindow->radarView->drawSensor();
        mainWindow->radarView->refreshPlot();
    }
    QWidget::resizeEvent(event);
}

void mainwrapper::closeEvent(QCloseEvent *event)
{
    // Reads this window, the main window and the radar view, so it has to come before all windows
    // are closed.
    saveSettings();
    QApplication::closeAllWindows();
    event->accept();
}
