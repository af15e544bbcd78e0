// The frameless outer window of ORQ_Quorvista: its own title bar (logo,
// title, minimise, maximise, close), a title drag, edge and corner resizing,
// and the main window as its only content. It sizes itself from
// "resolution.cfg" beside the program and keeps the view settings.
#ifndef QUORVISTA_MAINWRAPPER_H
#define QUORVISTA_MAINWRAPPER_H

#include <QMainWindow>
#include <QPoint>

class MainWindow;
class QHoverEvent;
class QMouseEvent;
class QRubberBand;

namespace Ui {
class mainwrapper;
}

class mainwrapper : public QMainWindow
{
    Q_OBJECT
    friend struct MainWrapperTestAccess;

public:
    explicit mainwrapper(QWidget *parent = nullptr);
    ~mainwrapper() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Fills `edges` (pressedEdges or hoverEdges) with the edge or corner of
    // `frame` that the global point grabs.
    void calculateResizeEdges(const QPoint &globalPos, const QRect &frame, int &edges) const;
    void updateCursorShape(const QPoint &globalPos);
    // Stores the seven view settings unless the user chose the default view.
    void saveSettings();

private slots:
    void mouseHover(QHoverEvent *e);
    void mouseLeave(QEvent *e);
    void mousePress(QMouseEvent *e);
    void mouseRelease(QMouseEvent *e);
    void mouseMove(QMouseEvent *e);
    void mouseDoubleClick(QMouseEvent *e);
    void slotMouseEnterClose(QEvent *event);
    void slotMouseLeaveClose(QEvent *event);
    void slotMousePressedClose(QMouseEvent *event);
    void slotMouseEnterMaximize(QEvent *event);
    void slotMouseLeaveMaximize(QEvent *event);
    void slotMousePressedMaximize(QMouseEvent *event);
    void slotMouseEnterMinimize(QEvent *event);
    void slotMouseLeaveMinimize(QEvent *event);
    void slotMousePressedMinimize(QMouseEvent *event);
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyStartSize();
    void keepOnScreenAndCentre();
    void restoreOnFirstShow();
    void toggleMaximized();

    Ui::mainwrapper *ui;
    MainWindow *mainWindow = nullptr;
    QPoint dragStartPos;
    bool titleDragActive = false;
    QRubberBand *rubberBand = nullptr;
    bool cursorChanged = false;
    bool leftButtonPressed = false;
    int pressedEdges = 0;
    int hoverEdges = 0;
    int borderWidth = 5;
    // Qt sends a Show each time the window comes back from minimised; only
    // the first one restores, or un-minimising would throw the layout away.
    bool viewRestored = false;
};

#endif
