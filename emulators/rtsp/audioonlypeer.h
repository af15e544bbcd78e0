// A camera on 127.0.0.1 that offers sound only: it answers OPTIONS and
// DESCRIBE (one audio stream) and refuses the rest, which is all a client
// that sets up video only ever asks. Spoken by hand: no media pipeline to
// prepare for a client that leaves right after DESCRIBE.
#ifndef ORQ_AUDIOONLYPEER_H
#define ORQ_AUDIOONLYPEER_H

#include <QString>

#include <atomic>

class QThread;

class AudioOnlyPeer {
public:
    AudioOnlyPeer() = default;
    ~AudioOnlyPeer();
    AudioOnlyPeer(const AudioOnlyPeer &) = delete;
    AudioOnlyPeer &operator=(const AudioOnlyPeer &) = delete;

    // Any free port on 127.0.0.1.
    bool listen();
    QString url() const;
    int describes() const { return m_describes; }

private:
    void serve(int client);

    int m_socket = -1;
    quint16 m_port = 0;
    QThread *m_thread = nullptr;
    std::atomic<int> m_client {-1};
    std::atomic<int> m_describes {0};
};

#endif
