// A listening TCP socket on 127.0.0.1 for the hand-spoken peers.
#ifndef ORQ_LOOPBACKSOCKET_H
#define ORQ_LOOPBACKSOCKET_H

#include <QtGlobal>

// Any free port; the descriptor, or -1. *port gets the port.
int listenOnLoopback(quint16 *port, int backlog);

#endif
