// Shared by the bootloader and firmware tests: capture of the C streams the
// way the firmware worker redirects them, reference CRCs and image files.
#ifndef ORQ_FIRMWARETESTSUPPORT_H
#define ORQ_FIRMWARETESTSUPPORT_H

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <string>
#include <unistd.h>

// Points descriptors 1 and 2 at one file, with stdout unbuffered as the
// firmware worker sets it, so both streams' lines keep their order. Split,
// standard error goes to a file of its own (errorLines()).
class StdStreamCapture {
public:
    explicit StdStreamCapture(bool splitStreams = false)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_errFile = splitStreams ? std::tmpfile() : nullptr;
        m_savedOut = ::dup(1);
        m_savedErr = ::dup(2);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        ::dup2(::fileno(m_file), 1);
        ::dup2(::fileno(m_errFile ? m_errFile : m_file), 2);
    }
    ~StdStreamCapture() { stop(); }

    // What has been written so far, while the capture goes on.
    QByteArray peek() const
    {
        QByteArray text;
        if (!m_file)
            return text;
        char chunk[4096];
        off_t offset = 0;
        for (ssize_t n; (n = ::pread(::fileno(m_file), chunk, sizeof chunk, offset)) > 0; offset += n)
            text.append(chunk, int(n));
        return text;
    }

    // Ends the capture (before any QCOMPARE, whose messages go to stdout).
    QStringList stop()
    {
        if (m_file) {
            std::fflush(stdout);
            std::fflush(stderr);
            ::dup2(m_savedOut, 1);
            ::dup2(m_savedErr, 2);
            ::close(m_savedOut);
            ::close(m_savedErr);
            m_lines = readLines(m_file);
            m_file = nullptr;
            if (m_errFile)
                m_errorLines = readLines(m_errFile);
            m_errFile = nullptr;
        }
        return m_lines;
    }
    // Standard error's lines of a split capture, once stopped.
    QStringList errorLines() const { return m_errorLines; }

private:
    static QStringList readLines(std::FILE *file)
    {
        std::rewind(file);
        QByteArray text;
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
            text.append(chunk, int(n));
        std::fclose(file);
        QStringList lines = QString::fromLocal8Bit(text).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    std::FILE *m_file = nullptr;
    std::FILE *m_errFile = nullptr;
    int m_savedOut = -1;
    int m_savedErr = -1;
    QStringList m_lines;
    QStringList m_errorLines;
};

// The lines of the download itself, without what Qt may print.
inline QStringList downloadLines(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        if (line.startsWith("INFO: ") || line.startsWith("ERROR: ") || line.startsWith("Following error")
            || line.startsWith("Firmware download"))
            kept << line;
    }
    return kept;
}

inline QStringList withoutLines(QStringList lines, const QString &prefix)
{
    for (int i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).startsWith(prefix))
            lines.removeAt(i);
    }
    return lines;
}

// Bitwise references, apart from the library's tables.
inline quint32 referenceCrc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

inline quint16 referenceCrc16(const QByteArray &data)
{
    quint16 crc = 0;
    for (char c : data) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// size bytes in all: varied content, then the CRC-32 trailer (little-endian).
inline QByteArray firmwareImage(int size, bool validTrailer = true)
{
    QByteArray image(qMax(0, size - 4), '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 131 + i / 1024) & 0xFF);
    quint32 crc = referenceCrc32(image);
    if (!validTrailer)
        crc ^= 0x1;
    for (int i = 0; i < 4 && image.size() < size; ++i)
        image.append(char((crc >> (8 * i)) & 0xFF));
    return image;
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// LC_NUMERIC with a decimal comma, built on the spot; inactive (and the test
// skipped) where localedef is missing.
class CommaLocale {
public:
    CommaLocale()
    {
        const QString source = m_dir.filePath("comma.src");
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
        file.close();
        QProcess localedef;
        localedef.setStandardOutputFile(QProcess::nullDevice());
        localedef.setStandardErrorFile(QProcess::nullDevice());
        localedef.start("localedef", {"-c", "-f", "UTF-8", "-i", source, m_dir.filePath("xx_XX.UTF-8")});
        localedef.waitForFinished(30000);
        m_saved = std::setlocale(LC_NUMERIC, nullptr);
        m_hadPath = qEnvironmentVariableIsSet("LOCPATH");
        m_savedPath = qgetenv("LOCPATH");
        qputenv("LOCPATH", m_dir.path().toLocal8Bit());
        m_active = std::setlocale(LC_NUMERIC, "xx_XX.UTF-8") != nullptr;
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        m_active = m_active && QByteArray(text) == "1,5";
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_saved.c_str());
        if (m_hadPath)
            qputenv("LOCPATH", m_savedPath);
        else
            qunsetenv("LOCPATH");
    }
    bool active() const { return m_active; }

private:
    QTemporaryDir m_dir;
    std::string m_saved = "C";
    bool m_hadPath = false;
    QByteArray m_savedPath;
    bool m_active = false;
};

#endif
