// The parameter file (".ipf"): an XML document whose root `Root` carries the
// file's date, id and version and holds one empty `Parameter` element per
// pair of a widget's object name and its value text. Written by
// qRecordParams, read by qPlaybackParams; the reading is kept apart from
// both so that it can be fuzzed on its own.
#ifndef QUORVISTA_PARAMFILE_H
#define QUORVISTA_PARAMFILE_H

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

class QIODevice;
class QXmlStreamReader;
class QXmlStreamWriter;

// An identifier (a widget's object name) and its value text.
using ParameterPair = QPair<QString, QString>;
using ParameterList = QList<ParameterPair>;

namespace paramfile {

// Opens the document: declaration and the still open `Root` with its
// attributes. `date` is the time the file was opened.
void writeStart(QXmlStreamWriter &writer, const QDateTime &date, const QString &id);
// Writes one `Parameter` per pair in list order and closes `Root`.
void writeFinish(QXmlStreamWriter &writer, const ParameterList &pairs);

// Sorts by upper-cased id, compared by UTF-16 code units; equal keys keep no
// particular order.
void sortPairs(ParameterList &pairs);

// Reads a parameter file from the start of `device` (open for reading),
// using `reader`. False when the first element is not `Root` or carries none
// of its three attributes. Otherwise every `Parameter` at any depth, in file
// order, is put into *pairs (a missing attribute gives an empty text); a
// malformed document ends the scan with the pairs read before the fault.
// On success the device is rewound and `reader` attached to it afresh.
bool read(QIODevice &device, QXmlStreamReader &reader, ParameterList *pairs);

// `text` fit for a file name: '/', '\', control characters and the
// characters Windows forbids become '_'.
QString fileNamePart(const QString &text);

} // namespace paramfile

#endif
