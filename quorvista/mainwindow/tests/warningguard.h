// Fails the running test on the warnings that mean a connection is broken:
// "QObject::connect:" (no such signal or slot, mismatched arguments),
// "No matching signal" (a by-name slot without its object or signal) and
// "Cannot queue arguments" (an unregistered type in a queued signal). Put one
// around a flow; it catches warnings from every thread, passes all messages
// on to the handler before it, and reports what it caught when it goes.
#ifndef MAINWINDOW_TESTS_WARNINGGUARD_H
#define MAINWINDOW_TESTS_WARNINGGUARD_H

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtTest>

class WarningGuard
{
public:
    explicit WarningGuard(const char *atFile = __builtin_FILE(), int atLine = __builtin_LINE())
        : file(atFile), line(atLine), outer(current())
    {
        current() = this;
        previous = qInstallMessageHandler(&WarningGuard::handle);
    }
    ~WarningGuard()
    {
        qInstallMessageHandler(previous);
        current() = outer;
        for (const QString &warning : caught())
            QTest::qFail(qPrintable(QStringLiteral("broken connection: ") + warning), file, line);
    }
    WarningGuard(const WarningGuard &) = delete;
    WarningGuard &operator=(const WarningGuard &) = delete;

    QStringList caught() const
    {
        QMutexLocker lock(&mutex);
        return warnings;
    }
    // Forgets what was caught, for a test that provokes one on purpose.
    void clear()
    {
        QMutexLocker lock(&mutex);
        warnings.clear();
    }

    static bool isBrokenConnection(const QString &message)
    {
        return message.contains(QLatin1String("QObject::connect:"))
               || message.contains(QLatin1String("No matching signal"))
               || message.contains(QLatin1String("Cannot queue arguments"));
    }

private:
    static WarningGuard *&current()
    {
        static WarningGuard *guard = nullptr;
        return guard;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Guards nest: each one records, the outermost one's handler prints.
        QtMessageHandler next = nullptr;
        for (WarningGuard *guard = current(); guard; guard = guard->outer) {
            if (isBrokenConnection(message)) {
                QMutexLocker lock(&guard->mutex);
                guard->warnings.append(message);
            }
            next = guard->previous;
        }
        if (next)
            next(type, context, message);
    }

    const char *file;
    int line;
    WarningGuard *outer;
    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QStringList warnings;
};

#endif
