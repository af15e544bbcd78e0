/*
 * Opens the listening socket in one step and closes it again when a later call fails, leaving
 * *port untouched then.
 */
#include "loopbacksocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int listenOnLoopback(quint16 *port, int backlog)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks bind() for port 0, any free one; getsockname() writes the port
    // chosen into the same address.
    if (::bind(socket, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(socket, backlog) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(socket);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return socket;
}
