// A small scripted peer on a pseudo-terminal, for tests of the serial layer:
// "after these bytes, send those". It owns the master side, links the slave
// as COM<n> in a temporary port directory and points ORQ_COMPORT_DIR there
// for its lifetime. The full sensor emulator lives in emulators/.
#ifndef ORQ_PTYPEER_H
#define ORQ_PTYPEER_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class PtyPeer
{
public:
    explicit PtyPeer(quint8 comNumber = 7);
    ~PtyPeer();
    PtyPeer(const PtyPeer &) = delete;
    PtyPeer &operator=(const PtyPeer &) = delete;

    bool isValid() const;
    quint8 comNumber() const;
    QString portDirectory() const;
    QString slavePath() const;

    // Once the host has sent `request` (after what earlier steps matched),
    // send `reply`, in pieces of `pieceSize` bytes when > 0. An empty
    // request matches at once. Steps run in order.
    void expect(const QByteArray &request, const QByteArray &reply, int pieceSize = 0);
    // Answers every `request` with `reply`, once the steps are done.
    void answerAlways(const QByteArray &request, const QByteArray &reply);
    // Sends right away, outside the script.
    void send(const QByteArray &bytes);

    // Everything the host has sent so far.
    QByteArray received() const;
    void clearReceived();
    // True once every step has been answered and every byte written.
    bool waitForIdle(int timeoutMs = 5000) const;
    // True once at least `count` bytes have arrived from the host.
    bool waitForReceived(int count, int timeoutMs = 5000) const;
    // Time spent from matching a request to having written its reply, summed.
    qint64 turnaroundNs() const;
    int answers() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

#endif
