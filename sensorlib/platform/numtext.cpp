/*
 * Converts numbers and versions to and from text, independent of the user's locale. Most
 * conversions go through one C-locale QLocale, while orqPrintFixed uses std::to_chars for printf's
 * rounding. The parsers return false on bad text and then leave their outputs untouched; a null
 * output pointer just checks the text.
 */
#include "numtext.h"

#include <QLocale>

#include <charconv>

namespace {

QLocale plainLocale()
{
    QLocale c = QLocale::c();
    // Reading rejects "1,000" and writing gives 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    return c;
}

bool parseU16(const QString &text, quint16 *value)
{
    if (text.isEmpty())
        return false;
    uint result = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        result = result * 10 + uint(c.unicode() - '0');
        // Tested after each digit, so result is at most 65535 before the next step and 65535 * 10
        // + 9 cannot overflow.
        if (result > 0xFFFFu)
            return false;
    }
    *value = quint16(result);
    return true;
}

} // namespace

bool orqParseDouble(const QString &text, double *value)
{
    bool ok = false;
    const double result = plainLocale().toDouble(text.trimmed(), &ok);
    if (ok && value)
        *value = result;
    return ok;
}

bool orqParseInt(const QString &text, qint64 *value)
{
    bool ok = false;
    const qint64 result = plainLocale().toLongLong(text.trimmed(), &ok);
    if (ok && value)
        *value = result;
    return ok;
}

QString orqFormatFixed(double value, int decimals)
{
    return plainLocale().toString(value, 'f', decimals);
}

QByteArray orqPrintFixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 6; // printf's default for a negative precision
    // Up to 309 digits before the point, the asked-for digits behind it.
    QByteArray text(330 + decimals, '\0');
    const std::to_chars_result written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.truncate(written.ec == std::errc() ? int(written.ptr - text.constData()) : 0);
    return text;
}

QString orqFormatVersion(quint16 major, quint16 minor, quint16 minorDigits)
{
    return QStringLiteral("%1.%2").arg(major).arg(minor, int(minorDigits), 10, QLatin1Char('0'));
}

bool orqParseVersion(const QString &text, quint16 *major, quint16 *minor, quint16 *minorDigits)
{
    const QString trimmed = text.trimmed();
    const int dot = trimmed.indexOf(QLatin1Char('.'));
    quint16 maj = 0;
    quint16 min = 0;
    // parseU16 takes digits only and no empty text, so "1.", ".5" and "1.2.3" all fail here.
    if (dot < 0 || !parseU16(trimmed.left(dot), &maj) || !parseU16(trimmed.mid(dot + 1), &min))
        return false;
    if (major)
        *major = maj;
    if (minor)
        *minor = min;
    // Counts the digits as typed: "1.005" has 5 characters and its dot at 1, giving 5 - 1 - 1 = 3.
    if (minorDigits)
        *minorDigits = quint16(trimmed.size() - dot - 1);
    return true;
}
