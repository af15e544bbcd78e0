// Builds the outer window for a test as the program does, with the quit
// seam scripted and the warning guard around its whole life.
#ifndef MAINWINDOW_TESTS_WRAPPERHOST_H
#define MAINWINDOW_TESTS_WRAPPERHOST_H

#include "mainwindowhost.h"
#include "mainwrapper.h"
#include "ui_mainwrapper.h"

struct MainWrapperTestAccess {
    static Ui::mainwrapper *ui(mainwrapper &w) { return w.ui; }
    static MainWindow *mainWindow(mainwrapper &w) { return w.mainWindow; }
    static int pressedEdges(mainwrapper &w) { return w.pressedEdges; }
    static bool titleDragActive(mainwrapper &w) { return w.titleDragActive; }
};

class WrapperHost
{
public:
    WrapperHost()
    {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        window = new mainwrapper;
        QCoreApplication::processEvents();
    }
    ~WrapperHost() { delete window; }
    WrapperHost(const WrapperHost &) = delete;
    WrapperHost &operator=(const WrapperHost &) = delete;

    mainwrapper &operator*() const { return *window; }
    mainwrapper *operator->() const { return window; }
    Ui::mainwrapper *ui() const { return MainWrapperTestAccess::ui(*window); }
    MainWindow &main() const { return *MainWrapperTestAccess::mainWindow(*window); }

    // A mouse event at a window position, delivered as Qt would deliver one
    // that no child took.
    void mouse(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) const
    {
        QMouseEvent event(type, local, window->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
    void hover(QPoint local) const
    {
        QHoverEvent event(QEvent::HoverMove, local, local);
        QCoreApplication::sendEvent(window, &event);
    }
    // Where a child sits, in window coordinates.
    QPoint centreOf(const QWidget *child) const
    {
        return child->mapTo(window, child->rect().center());
    }

    WarningGuard warnings;
    QuitScript quits;

private:
    mainwrapper *window = nullptr;
};

#endif
