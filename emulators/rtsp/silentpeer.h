// A TCP peer on 127.0.0.1 that takes connections (the kernel's backlog
// completes them) and never answers: a camera whose host hangs.
#ifndef ORQ_SILENTPEER_H
#define ORQ_SILENTPEER_H

#include <QtGlobal>

class SilentPeer {
public:
    SilentPeer() = default;
    ~SilentPeer();
    SilentPeer(const SilentPeer &) = delete;
    SilentPeer &operator=(const SilentPeer &) = delete;

    // Any free port on 127.0.0.1.
    bool listen();
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

#endif
