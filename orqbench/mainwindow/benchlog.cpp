#include "benchlog.h"

#include <QByteArray>
#include <QDebug>

void logCommand(const char *command, ORQ7318_Result_kt r)
{
    // Streamed as plain 8-bit texts, which print without quotes.
    const QByteArray name = QByteArray(" ") + command;
    if (r != ORQ7318_OK)
        qDebug() << (name + " - error ").constData() << r;
    else
        qDebug() << (name + ' ').constData();
}
