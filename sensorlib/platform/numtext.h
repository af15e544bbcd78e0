// Number text that ignores the process locale: Qt sets the C locale from
// the environment, under which strtod reads "2.010" as 2 in some locales.
#ifndef ORQ_NUMTEXT_H
#define ORQ_NUMTEXT_H

#include <QByteArray>
#include <QString>

// Whole text, '.' as the decimal point, no group separators; surrounding
// blanks are allowed.
bool orqParseDouble(const QString &text, double *value);
bool orqParseInt(const QString &text, qint64 *value);
// Fixed notation with a '.' decimal point, e.g. 1.250.
QString orqFormatFixed(double value, int decimals);
// Exactly what printf's "%.*f" writes in the C locale (exact halves round to
// even, where Qt rounds them up), for lines that must read like printf's.
QByteArray orqPrintFixed(double value, int decimals);
// "1.005": major, '.', minor padded with '0' to minorDigits (never cut).
QString orqFormatVersion(quint16 major, quint16 minor, quint16 minorDigits);
// Reads "1.005" back: major 1, minor 5, minorDigits 3.
bool orqParseVersion(const QString &text, quint16 *major, quint16 *minor, quint16 *minorDigits);

#endif
