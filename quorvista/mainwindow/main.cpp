/*
 * Runs the outer window's event loop; the signal setup comes first and the window dies before
 * QApplication.
 */
#include "mainwrapper.h"
#include "startupsignals.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    auto *window = new mainwrapper();
    window->show();
    const int result = app.exec();
    delete window; // before the application goes
    return result;
}
