#include "extendedstore.h"

#include <QMutexLocker>

ExtendedStore::ExtendedStore()
{
    m_matrix.resize(kMatrixSide * kMatrixSide);
    for (int i = 0; i < m_matrix.size(); ++i)
        m_matrix[i] = float(i + 2);
    setCapture(3, 1026, pattern(3 * 1024, 0x07));
}

QByteArray ExtendedStore::block(quint16 command, quint32 index) const
{
    QMutexLocker lock(&m_mutex);
    return m_blocks.value(key(command, index));
}

void ExtendedStore::setBlock(quint16 command, quint32 index, const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    m_blocks.insert(key(command, index), bytes);
}

QByteArray ExtendedStore::lastRequest(quint16 command) const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.value(command);
}

void ExtendedStore::noteRequest(quint16 command, const QByteArray &payload)
{
    QMutexLocker lock(&m_mutex);
    m_requests.insert(command, payload);
}

QVector<float> ExtendedStore::matrix() const
{
    QMutexLocker lock(&m_mutex);
    return m_matrix;
}

void ExtendedStore::setMatrix(const QVector<float> &values)
{
    QMutexLocker lock(&m_mutex);
    m_matrix = values;
    m_matrix.resize(kMatrixSide * kMatrixSide);
}

void ExtendedStore::setCapture(quint16 count, quint16 frameLength, const QByteArray &data)
{
    QMutexLocker lock(&m_mutex);
    m_captureCount = count;
    m_captureFrameLength = frameLength;
    m_captureData = data;
}

void ExtendedStore::setCaptureHead(quint16 count, quint16 frameLength)
{
    setCapture(count, frameLength, {});
}

quint16 ExtendedStore::captureCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_captureCount;
}

quint16 ExtendedStore::captureFrameLength() const
{
    QMutexLocker lock(&m_mutex);
    return m_captureFrameLength;
}

QByteArray ExtendedStore::captureData() const
{
    QMutexLocker lock(&m_mutex);
    return m_captureData;
}

void ExtendedStore::setCapturePauseMs(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_capturePauseMs = ms;
}

int ExtendedStore::capturePauseMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_capturePauseMs;
}

void ExtendedStore::armStreamFault(quint16 command, const StreamFault &fault)
{
    QMutexLocker lock(&m_mutex);
    m_faults.insert(command, fault);
}

StreamFault ExtendedStore::takeStreamFault(quint16 command)
{
    QMutexLocker lock(&m_mutex);
    return m_faults.take(command);
}

QByteArray ExtendedStore::pattern(int size, int seed)
{
    QByteArray out(size, 0);
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 31 + seed * 17 + 5) & 0xFF);
    return out;
}
