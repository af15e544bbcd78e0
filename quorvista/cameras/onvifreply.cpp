#include "onvifreply.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace onvifreply {

namespace {

// Deepest element nesting before the end of the body or its first error.
int nestingDepth(const QByteArray &body)
{
    QXmlStreamReader reader(body);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    int deepest = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            deepest = qMax(deepest, ++depth);
            if (deepest > maxClockNesting)
                break;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return deepest;
}

int firstNumber(const QDomDocument &document, const char *name)
{
    const QDomNodeList nodes = document.elementsByTagName(QLatin1String(name));
    if (nodes.isEmpty())
        return 0;
    return nodes.item(0).toElement().text().toInt(nullptr, 10);
}

} // namespace

QDateTime cameraTime(const QByteArray &body)
{
    if (nestingDepth(body) > maxClockNesting)
        return QDateTime();
    // A reader of the same settings as the depth pass, so the DOM stops at
    // the same error and keeps what came before it.
    QXmlStreamReader reader(body);
    reader.setNamespaceProcessing(false);
    QDomDocument document;
    document.setContent(&reader, false);
    const QDate date(firstNumber(document, "tt:Year"), firstNumber(document, "tt:Month"),
                     firstNumber(document, "tt:Day"));
    const QTime time(firstNumber(document, "tt:Hour"), firstNumber(document, "tt:Minute"),
                     firstNumber(document, "tt:Second"), 0);
    return QDateTime(date, time, Qt::UTC);
}

bool firstProfileToken(const QByteArray &body, QString *token)
{
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNextStartElement() && reader.name() == QLatin1String("Profiles")) {
            *token = reader.attributes().value(QLatin1String("token")).toString();
            return true;
        }
    }
    return false;
}

QString firstUri(const QByteArray &body)
{
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNextStartElement() && reader.name() == QLatin1String("Uri"))
            return reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }
    return QString();
}

DeviceInformation deviceInformation(const QByteArray &body)
{
    DeviceInformation info;
    const struct {
        const char *name;
        QString DeviceInformation::*field;
    } fields[] = {
        {"Manufacturer", &DeviceInformation::manufacturer},
        {"Model", &DeviceInformation::model},
        {"FirmwareVersion", &DeviceInformation::firmwareVersion},
        {"SerialNumber", &DeviceInformation::serialNumber},
        {"HardwareId", &DeviceInformation::hardwareId},
    };
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (!reader.readNextStartElement())
            continue;
        for (const auto &f : fields) {
            if (reader.name() == QLatin1String(f.name)) {
                info.*f.field = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                break;
            }
        }
    }
    return info;
}

} // namespace onvifreply
