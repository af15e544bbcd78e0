// Test equipment: shows the main window on its own, the way the outer
// window will hold it, so that it can be looked at (scripts/screenshot.sh).
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    return app.exec();
}
