/*
 * Writes, sorts and reads lists of parameter pairs as XML: a Root element with date, id and
 * version, holding one empty Parameter element per pair. writeStart and writeFinish produce one
 * document between them and must be called in this order on the same writer. read goes over the
 * device twice, first to recognise the root and then to collect the pairs.
 */
#include "paramfile.h"

#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace paramfile {

namespace {
// Written as "1.000", since the minor number is padded to three digits.
const int kVersionMajor = 1;
const int kVersionMinor = 0;

bool isRootElement(const QXmlStreamReader &reader)
{
    if (reader.name() != QLatin1String("Root"))
        return false;
    // One of the three attributes is enough; a Root element with none of them is refused.
    const QXmlStreamAttributes attributes = reader.attributes();
    return attributes.hasAttribute(QLatin1String("date"))
           || attributes.hasAttribute(QLatin1String("paramsRecordingVersion"))
           || attributes.hasAttribute(QLatin1String("id"));
}

// Reads up to the first start element and judges it.
bool startsWithRoot(QXmlStreamReader &reader)
{
    // An empty or malformed document reaches the end without a start element and counts as not
    // recognised.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return isRootElement(reader);
    }
    return false;
}

void restart(QIODevice &device, QXmlStreamReader &reader)
{
    // The device must be seekable. clear() also drops the reader's error and end state, without
    // which a second pass would stop at once.
    device.seek(0);
    reader.clear();
    reader.setDevice(&device);
}
} // namespace

void writeStart(QXmlStreamWriter &writer, const QDateTime &date, const QString &id)
{
    // Root is left open here; writeFinish closes it.
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("Root"));
    writer.writeAttribute(QStringLiteral("date"), date.toString(QStringLiteral("yyyy_MM_dd_hh:mm:ss")));
    writer.writeAttribute(QStringLiteral("id"), id);
    writer.writeAttribute(QStringLiteral("paramsRecordingVersion"),
                          QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor, 3, 10, QLatin1Char('0')));
}

void writeFinish(QXmlStreamWriter &writer, const ParameterList &pairs)
{
    for (const ParameterPair &pair : pairs) {
        writer.writeEmptyElement(QStringLiteral("Parameter"));
        writer.writeAttribute(QStringLiteral("paramID"), pair.first);
        writer.writeAttribute(QStringLiteral("paramValue"), pair.second);
    }
    writer.writeEndElement();
    writer.writeEndDocument();
}

void sortPairs(ParameterList &pairs)
{
    // Ignores case, so "b" comes after "A". IDs that differ only in case, such as "ab" and "AB",
    // count as equal and may end up in either order.
    std::sort(pairs.begin(), pairs.end(), [](const ParameterPair &a, const ParameterPair &b) {
        return a.first.toUpper() < b.first.toUpper();
    });
}

bool read(QIODevice &device, QXmlStreamReader &reader, ParameterList *pairs)
{
    restart(device, reader);
    // A refused document leaves the caller's list untouched, because it is cleared only after this
    // check.
    if (!startsWithRoot(reader))
        return false;

    pairs->clear();
    restart(device, reader);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Parameter"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // A missing attribute gives an empty string; the pair is still added.
        pairs->append({attributes.value(QLatin1String("paramID")).toString(),
                       attributes.value(QLatin1String("paramValue")).toString()});
    }
    // Hands the reader back at the start of the document, so the caller can parse it again for
    // other content.
    restart(device, reader);
    return true;
}

QString fileNamePart(const QString &text)
{
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    QString part = text;
    // Replaces one character by one, so the length stays the same: "a/b:c" becomes "a_b_c".
    for (QChar &c : part) {
        if (c.category() == QChar::Other_Control || forbidden.contains(c))
            c = QLatin1Char('_');
    }
    return part;
}

} // namespace paramfile
