#include "silentpeer.h"

#include "loopbacksocket.h"

#include <unistd.h>

SilentPeer::~SilentPeer()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

// Never accepts: the kernel's backlog completes the connections.
bool SilentPeer::listen()
{
    if (m_socket < 0)
        m_socket = listenOnLoopback(&m_port, 16);
    return m_socket >= 0;
}
