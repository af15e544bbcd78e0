#include "stdstreamredirect.h"

#include <cstdio>

// The C runtime's descriptor calls differ only in name between the platforms.
#ifdef _WIN32
#include <io.h>
namespace {
int dupFd(int fd) { return _dup(fd); }
int dup2Fd(int from, int to) { return _dup2(from, to); }
int closeFd(int fd) { return _close(fd); }
int fdOf(std::FILE *stream) { return _fileno(stream); }
bool isTerminal(int) { return false; }
// A program without a console has no descriptor behind stdout and stderr
// (_fileno gives -2): put the null device there first, so there is one to
// redirect and to restore.
void ensureDescriptor(std::FILE *stream)
{
    if (_fileno(stream) >= 0)
        return;
    std::FILE *reopened = nullptr;
    freopen_s(&reopened, "NUL", "w", stream);
}
} // namespace
#else
#include <unistd.h>
namespace {
int dupFd(int fd) { return ::dup(fd); }
int dup2Fd(int from, int to) { return ::dup2(from, to); }
int closeFd(int fd) { return ::close(fd); }
int fdOf(std::FILE *stream) { return ::fileno(stream); }
bool isTerminal(int fd) { return ::isatty(fd) == 1; }
void ensureDescriptor(std::FILE *) {}
} // namespace
#endif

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
    ensureDescriptor(stdout);
    ensureDescriptor(stderr);
    m_savedOut = dupFd(fdOf(stdout));
    m_savedErr = dupFd(fdOf(stderr));
    if (m_savedOut < 0 || m_savedErr < 0) {
        if (m_savedOut >= 0)
            closeFd(m_savedOut);
        if (m_savedErr >= 0)
            closeFd(m_savedErr);
        m_savedOut = m_savedErr = -1;
        return false;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    dup2Fd(fileDescriptor, fdOf(stdout));
    dup2Fd(fileDescriptor, fdOf(stderr));
    m_active = true;
    return true;
}

void StdStreamRedirect::end()
{
    if (!m_active)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2Fd(m_savedOut, fdOf(stdout));
    dup2Fd(m_savedErr, fdOf(stderr));
    closeFd(m_savedOut);
    closeFd(m_savedErr);
    m_savedOut = m_savedErr = -1;
    // Back to the usual buffering: line-buffered on a terminal, else full.
    std::setvbuf(stdout, nullptr, isTerminal(fdOf(stdout)) ? _IOLBF : _IOFBF, BUFSIZ);
    m_active = false;
}
