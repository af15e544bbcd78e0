// What the emulated sensor keeps for the extended commands: byte blocks per
// command and index, the matrix behind 0x01D4, the capture behind 0x07D4, and
// faults armed inside those long answers. Thread-safe: tests set it up while
// the emulator's thread answers from it.
#ifndef ORQ_EXTENDEDSTORE_H
#define ORQ_EXTENDEDSTORE_H

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QVector>

// One fault inside a long answer, used up by the next answer of that command.
struct StreamFault {
    enum Kind {
        None,
        RowNumber,          // matrix row frame at `position` carries row number `value`
        BadRow,             // matrix row frame at `position` declares one payload byte less
        FrameNumber,        // capture frame at `position` carries frame number `value`
        // An error reply with code `value` and nothing behind it (with the
        // line's ErrorReplyHighByte fault: one with a high byte of 1).
        ErrorAcknowledge
    };
    Kind kind = None;
    int position = 0;
    quint32 value = 0;
};

class ExtendedStore {
public:
    static constexpr int kMatrixSide = 256;

    ExtendedStore();

    // Answer of a reader command (index 0 where it takes none); null until
    // set, then the command answers with its default filler. A block of
    // another size than the command's gives a reply of that length.
    QByteArray block(quint16 command, quint32 index = 0) const;
    void setBlock(quint16 command, quint32 index, const QByteArray &bytes);

    // Payload of the latest request of a command; empty before the first.
    QByteArray lastRequest(quint16 command) const;
    void noteRequest(quint16 command, const QByteArray &payload);

    // The matrix's raw values, row-major; the host shows 20 log10(sqrt(v)).
    QVector<float> matrix() const;
    void setMatrix(const QVector<float> &values); // kMatrixSide squared values

    // The capture's head and its data, cut into count frames of
    // frameLength - 2 data bytes. A head beyond what a sensor can send is
    // answered with the head alone.
    void setCapture(quint16 count, quint16 frameLength, const QByteArray &data);
    void setCaptureHead(quint16 count, quint16 frameLength);
    quint16 captureCount() const;
    quint16 captureFrameLength() const;
    QByteArray captureData() const;
    // Pause between the head and the data frames; 0 sends them right
    // behind the head, as a sensor may.
    void setCapturePauseMs(int ms);
    int capturePauseMs() const;

    // Faults are per command (0x01D4 or 0x07D4).
    void armStreamFault(quint16 command, const StreamFault &fault);
    StreamFault takeStreamFault(quint16 command);

    // Deterministic filler of the given size.
    static QByteArray pattern(int size, int seed);

private:
    static quint64 key(quint16 command, quint32 index) { return (quint64(command) << 32) | index; }

    mutable QMutex m_mutex;
    QHash<quint64, QByteArray> m_blocks;
    QHash<quint16, QByteArray> m_requests;
    QVector<float> m_matrix;
    quint16 m_captureCount = 0;
    quint16 m_captureFrameLength = 0;
    int m_capturePauseMs = 100;
    QByteArray m_captureData;
    QHash<quint16, StreamFault> m_faults;
};

#endif
