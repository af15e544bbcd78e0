/*
 * Swaps what lies beneath stdout and stderr at descriptor level: begin saves duplicates of both
 * originals and puts the caller's descriptor in their place, end copies the duplicates back, and
 * the destructor runs end for a redirect still active.
 */
#ifndef _WIN32
#include "stdstreamredirect.h"

#include <cstdio>
#include <unistd.h>

StdStreamRedirect::~StdStreamRedirect()
{
    end();
}

bool StdStreamRedirect::begin(int fileDescriptor)
{
    // A second begin would save the redirected streams over the originals, which could then not be
    // restored.
    if (m_active || fileDescriptor < 0)
        return false;
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = ::dup(STDOUT_FILENO);
    m_savedErr = ::dup(STDERR_FILENO);
    if (m_savedOut < 0 || m_savedErr < 0) {
        if (m_savedOut >= 0)
            ::close(m_savedOut);
        if (m_savedErr >= 0)
            ::close(m_savedErr);
        m_savedOut = m_savedErr = -1;
        return false;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    ::dup2(fileDescriptor, STDOUT_FILENO);
    ::dup2(fileDescriptor, STDERR_FILENO);
    m_active = true;
    return true;
}

void StdStreamRedirect::end()
{
    if (!m_active)
        return;
    // Flushed while the file is still in place, so pending text doesn't reach the restored
    // streams.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_savedOut, STDOUT_FILENO);
    ::dup2(m_savedErr, STDERR_FILENO);
    ::close(m_savedOut);
    ::close(m_savedErr);
    m_savedOut = m_savedErr = -1;
    // Back to the usual buffering: line-buffered on a terminal, else full.
    std::setvbuf(stdout, nullptr, ::isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    m_active = false;
}
#endif
