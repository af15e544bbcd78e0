/*
 * Counts a quit request on the innermost installed script, or passes it to Qt when none is
 * installed.
 */
#include "quitseam.h"

#include <QCoreApplication>

namespace {
QuitScript *installed = nullptr;
}

void QuitSeam::quit()
{
    if (installed) {
        ++installed->calls;
        return;
    }
    QCoreApplication::quit();
}

QuitScript::QuitScript()
    : outer(installed)
{
    installed = this;
}

QuitScript::~QuitScript()
{
    installed = outer;
}
