/*
 * Does the redirect through the Microsoft runtime's descriptor calls: begin duplicates both
 * originals and overlays them with the caller's descriptor, end reverses this.
 */
#ifdef _WIN32
#include "stdstreamredirect.h"

#include <cstdio>
#include <io.h>

StdStreamRedirect::~StdStreamRedirect()
{
    end();
}

bool StdStreamRedirect::begin(int fileDescriptor)
{
    if (m_active || fileDescriptor < 0)
        return false;
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = _dup(_fileno(stdout));
    m_savedErr = _dup(_fileno(stderr));
    // Either duplicate can fail alone, so the one obtained is closed and both fields return to -1.
    if (m_savedOut < 0 || m_savedErr < 0) {
        if (m_savedOut >= 0)
            _close(m_savedOut);
        if (m_savedErr >= 0)
            _close(m_savedErr);
        m_savedOut = m_savedErr = -1;
        return false;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    _dup2(fileDescriptor, _fileno(stdout));
    _dup2(fileDescriptor, _fileno(stderr));
    m_active = true;
    return true;
}

void StdStreamRedirect::end()
{
    if (!m_active)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    _dup2(m_savedOut, _fileno(stdout));
    _dup2(m_savedErr, _fileno(stderr));
    _close(m_savedOut);
    _close(m_savedErr);
    m_savedOut = m_savedErr = -1;
    // No console check here, since this runtime treats _IOLBF like _IOFBF.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    m_active = false;
}
#endif
