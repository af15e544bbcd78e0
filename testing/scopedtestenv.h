// Process-wide settings that a test changes for a while and gives back:
// the library's time scale and the port directory (ORQ_COMPORT_DIR).
// Header only; the user links the sensor library.
#ifndef ORQ_SCOPEDTESTENV_H
#define ORQ_SCOPEDTESTENV_H

#include "orqsleep.h"

#include <QByteArray>
#include <QString>

// The library's time scale for a while, then back to what it was.
class ScopedTimeScale {
public:
    explicit ScopedTimeScale(double scale) : m_saved(orqTimeScale()) { orqSetTimeScale(scale); }
    ~ScopedTimeScale() { orqSetTimeScale(m_saved); }
    ScopedTimeScale(const ScopedTimeScale &) = delete;
    ScopedTimeScale &operator=(const ScopedTimeScale &) = delete;

private:
    double m_saved;
};

// ORQ_COMPORT_DIR names `directory` for a while; later tests of the process
// see what they had.
class ScopedPortDirectory {
public:
    explicit ScopedPortDirectory(const QString &directory)
        : m_had(qEnvironmentVariableIsSet("ORQ_COMPORT_DIR")), m_saved(qgetenv("ORQ_COMPORT_DIR"))
    {
        qputenv("ORQ_COMPORT_DIR", directory.toLocal8Bit());
    }
    ~ScopedPortDirectory()
    {
        if (m_had)
            qputenv("ORQ_COMPORT_DIR", m_saved);
        else
            qunsetenv("ORQ_COMPORT_DIR");
    }
    ScopedPortDirectory(const ScopedPortDirectory &) = delete;
    ScopedPortDirectory &operator=(const ScopedPortDirectory &) = delete;

private:
    bool m_had;
    QByteArray m_saved;
};

#endif
