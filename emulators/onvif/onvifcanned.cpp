#include "onvifcanned.h"

#include <QStringList>

namespace onvifcanned {

namespace {

QByteArray envelope(const QString &body)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\""
                           " xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\""
                           " xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\""
                           " xmlns:ter=\"http://www.onvif.org/ver10/error\""
                           " xmlns:tt=\"http://www.onvif.org/ver10/schema\">"
                           "<env:Body>")
            + body + QStringLiteral("</env:Body></env:Envelope>"))
        .toUtf8();
}

QString element(const QString &name, const QString &text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, text.toHtmlEscaped());
}

QString dateTime(const QString &p, const QDateTime &t)
{
    return QStringLiteral("<%1:Time>").arg(p) + element(p + ":Hour", QString::number(t.time().hour()))
        + element(p + ":Minute", QString::number(t.time().minute()))
        + element(p + ":Second", QString::number(t.time().second())) + QStringLiteral("</%1:Time><%1:Date>").arg(p)
        + element(p + ":Year", QString::number(t.date().year()))
        + element(p + ":Month", QString::number(t.date().month()))
        + element(p + ":Day", QString::number(t.date().day())) + QStringLiteral("</%1:Date>").arg(p);
}

} // namespace

QByteArray systemDateAndTime(const QDateTime &utc, const QString &prefix)
{
    const QString p = prefix;
    const QDateTime local = utc.addSecs(3600);
    QString body = QStringLiteral("<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime");
    if (p != QLatin1String("tt"))
        body += QStringLiteral(" xmlns:%1=\"http://www.onvif.org/ver10/schema\"").arg(p);
    body += QLatin1Char('>') + element(p + ":DateTimeType", QStringLiteral("NTP"))
        + element(p + ":DaylightSavings", QStringLiteral("false"))
        + QStringLiteral("<%1:TimeZone>").arg(p) + element(p + ":TZ", QStringLiteral("CET-1"))
        + QStringLiteral("</%1:TimeZone><%1:UTCDateTime>").arg(p) + dateTime(p, utc)
        + QStringLiteral("</%1:UTCDateTime><%1:LocalDateTime>").arg(p) + dateTime(p, local)
        + QStringLiteral("</%1:LocalDateTime></tds:SystemDateAndTime></tds:GetSystemDateAndTimeResponse>").arg(p);
    return envelope(body);
}

QByteArray profiles(const QStringList &tokens)
{
    QString body = QStringLiteral("<trt:GetProfilesResponse>");
    for (const QString &token : tokens) {
        body += QStringLiteral("<trt:Profiles token=\"%1\" fixed=\"true\">").arg(token.toHtmlEscaped())
            + element(QStringLiteral("tt:Name"), token)
            + QStringLiteral("<tt:VideoSourceConfiguration token=\"VideoSource_1\">")
            + element(QStringLiteral("tt:Name"), QStringLiteral("VideoSource_1"))
            + QStringLiteral("<tt:Bounds x=\"0\" y=\"0\" width=\"1920\" height=\"1080\"/>"
                             "</tt:VideoSourceConfiguration></trt:Profiles>");
    }
    body += QStringLiteral("</trt:GetProfilesResponse>");
    return envelope(body);
}

QByteArray streamUri(const QString &uri)
{
    return envelope(QStringLiteral("<trt:GetStreamUriResponse><trt:MediaUri>") + element(QStringLiteral("tt:Uri"), uri)
                    + element(QStringLiteral("tt:InvalidAfterConnect"), QStringLiteral("false"))
                    + element(QStringLiteral("tt:InvalidAfterReboot"), QStringLiteral("false"))
                    + element(QStringLiteral("tt:Timeout"), QStringLiteral("PT0S"))
                    + QStringLiteral("</trt:MediaUri></trt:GetStreamUriResponse>"));
}

QByteArray deviceInformation(const Device &device, bool duplicated)
{
    const QPair<const char *, QString> fields[] = {
        {"tds:Manufacturer", device.manufacturer},     {"tds:Model", device.model},
        {"tds:FirmwareVersion", device.firmwareVersion}, {"tds:SerialNumber", device.serialNumber},
        {"tds:HardwareId", device.hardwareId},
    };
    QString body = QStringLiteral("<tds:GetDeviceInformationResponse>");
    for (const auto &f : fields) {
        if (f.second.isEmpty())
            continue;
        body += element(QLatin1String(f.first), f.second);
        if (duplicated)
            body += element(QLatin1String(f.first), f.second + QStringLiteral(" (2)"));
    }
    body += QStringLiteral("</tds:GetDeviceInformationResponse>");
    return envelope(body);
}

QByteArray soapFault(const QString &code, const QString &subcode, const QString &reason)
{
    return envelope(QStringLiteral("<env:Fault><env:Code><env:Value>%1</env:Value><env:Subcode><env:Value>%2"
                                   "</env:Value></env:Subcode></env:Code><env:Reason><env:Text xml:lang=\"en\">%3"
                                   "</env:Text></env:Reason></env:Fault>")
                        .arg(code, subcode, reason.toHtmlEscaped()));
}

QByteArray deeplyNested(int depth, bool behindEntity)
{
    QByteArray out = behindEntity ? QByteArray("<a>&x;") : QByteArray();
    out.reserve(out.size() + depth * 3);
    for (int i = 0; i < depth; ++i)
        out += "<a>";
    return out;
}

} // namespace onvifcanned
