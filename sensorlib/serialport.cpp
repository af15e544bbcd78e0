// The one QSerialPort of the process, used without an event loop.
#include "serialport.h"

#include "portnames.h"

#include <QSerialPort>
#include <QThread>
#include <atomic>
#include <cstring>

namespace {

QSerialPort *sensorPort = nullptr;
std::atomic<const void *> portOwner{nullptr};

constexpr int READ_POLL_MS = 1;
constexpr int WRITE_DRAIN_MS = 100;

// The port belongs to the thread that opened it. A thread that has already
// ended leaves the port without affinity; that case is let through (close
// adopts it).
void assertOwningThread()
{
    Q_ASSERT_X(sensorPort->thread() == QThread::currentThread() || sensorPort->thread() == nullptr,
               "serialport", "the port is used from a thread that did not open it");
}

} // namespace

ORQ7318_Result_kt serialPortClose()
{
    if (!sensorPort)
        return ORQ7318_OK;
    // After the opener's thread object is gone the port has no thread;
    // adopt it so that the delete below is not a cross-thread one.
    if (sensorPort->thread() == nullptr)
        sensorPort->moveToThread(QThread::currentThread());
    assertOwningThread();
    if (sensorPort->isOpen())
        sensorPort->close();
    delete sensorPort;
    sensorPort = nullptr;
    return ORQ7318_OK;
}

ORQ7318_Result_kt serialPortOpen(uint8_kt portNumber, int32_t baudRate)
{
    const QString name = orqComPortName(portNumber);
    serialPortClose();

    sensorPort = new QSerialPort();
    sensorPort->setPortName(orqPortDevicePath(name));
    // A closed QSerialPort takes any rate, so a rate that cannot be right is
    // refused here; the unopened object stays until the next open or close.
    if (baudRate <= 0 || !sensorPort->setBaudRate(baudRate, QSerialPort::AllDirections))
        return ORQ7318_ERR_BAUDRATE;
    if (!sensorPort->open(QIODevice::ReadWrite)) {
        delete sensorPort;
        sensorPort = nullptr;
        return ORQ7318_ERR_PORT_OPEN;
    }
    return ORQ7318_OK;
}

ORQ7318_Result_kt serialPortSetBaudRate(int32_t baudRate)
{
    if (!sensorPort || !sensorPort->isOpen())
        return ORQ7318_ERR_NO_PORT;
    assertOwningThread();
    sensorPort->setBaudRate(baudRate, QSerialPort::AllDirections);
    return ORQ7318_OK;
}

ORQ7318_Result_kt serialPortWrite(const uint8_kt *bytes, int32_t length)
{
    if (!sensorPort)
        return ORQ7318_ERR_NO_PORT;
    assertOwningThread();
    // An unopened port takes nothing; asking Qt would print a warning.
    if (!sensorPort->isOpen() || length < 0 || (!bytes && length > 0))
        return ORQ7318_ERR_WRITE;

    // Whatever is still on the line belongs to an earlier exchange. This
    // empties Qt's buffer and the driver's, without allocating.
    sensorPort->clear(QSerialPort::Input);

    const qint64 written = sensorPort->write(reinterpret_cast<const char *>(bytes), length);
    if (written != length)
        return ORQ7318_ERR_WRITE;
    sensorPort->waitForBytesWritten(WRITE_DRAIN_MS);
    sensorPort->flush();
    return ORQ7318_OK;
}

ORQ7318_Result_kt serialPortRead(uint8_kt *buffer, uint32_kt capacity, uint32_kt *received)
{
    if (!sensorPort)
        return ORQ7318_ERR_NO_PORT;
    if (!buffer)
        return ORQ7318_ERR_NULL_BUFFER;
    assertOwningThread();
    if (!sensorPort->isOpen()) {
        if (received)
            *received = 0;
        return ORQ7318_OK;
    }

    sensorPort->waitForReadyRead(READ_POLL_MS);
    const qint64 pending = sensorPort->bytesAvailable();
    if (pending <= 0) {
        if (received)
            *received = 0;
        return ORQ7318_OK;
    }
    if (quint64(pending) > capacity) {
        sensorPort->skip(pending);
        return ORQ7318_ERR_OVERFLOW;
    }
    const qint64 got = sensorPort->read(reinterpret_cast<char *>(buffer), pending);
    if (received)
        *received = got > 0 ? uint32_kt(got) : 0;
    return ORQ7318_OK;
}

bool serialPortClaim(const void *owner)
{
    if (!owner)
        return false;
    const void *expected = nullptr;
    if (portOwner.compare_exchange_strong(expected, owner))
        return true;
    return expected == owner;
}

void serialPortRelease(const void *owner)
{
    const void *expected = owner;
    portOwner.compare_exchange_strong(expected, nullptr);
}

const void *serialPortOwner()
{
    return portOwner.load();
}
