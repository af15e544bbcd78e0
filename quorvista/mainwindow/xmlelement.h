// One empty XML element with a single attribute, the form of the main
// window's configuration entries.
#ifndef QUORVISTA_XMLELEMENT_H
#define QUORVISTA_XMLELEMENT_H

#include <QString>

class QXmlStreamWriter;

void writeXmlElement(QXmlStreamWriter &writer, const QString &element, const QString &attribute,
                     const QString &value);

#endif
