/*
 * Writes one complete element at the writer's current position; the attribute must directly follow
 * the start tag.
 */
#include "xmlelement.h"

#include <QXmlStreamWriter>

void writeXmlElement(QXmlStreamWriter &writer, const QString &element, const QString &attribute,
                     const QString &value)
{
    writer.writeStartElement(element);
    writer.writeAttribute(attribute, value);
    writer.writeEndElement();
}
