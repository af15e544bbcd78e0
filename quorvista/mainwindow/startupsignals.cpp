/*
 * Sets SIGXFSZ to ignored, except on Windows, where nothing happens.
 */
#include "startupsignals.h"

#ifndef _WIN32
#include <csignal>
#endif

void ignoreFileSizeLimitSignal()
{
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
