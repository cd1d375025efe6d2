#pragma once

// Files as a teacher's computer may hold them, for the readers' tables: text saved by other
// programs ("Unicode", that is UTF-16 with a byte-order mark, and old-Mac line ends), and what may
// stand where a file is expected.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// utf8 as UTF-16 behind its byte-order mark, little-endian (as Windows' "Unicode") or big-endian.
inline QByteArray utf16File(const QByteArray &utf8, bool bigEndian = false)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : QString::fromUtf8(utf8)) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// The same text with CR alone at each line end.
inline QByteArray crOnly(QByteArray text)
{
    return text.replace("\r\n", "\r").replace('\n', '\r');
}

// Puts at path, instead of what is there, what a test row names: "missing" (nothing), "fifo",
// "folder", or else a file of the given bytes. False when it cannot be made (a FIFO where the
// system has none).
inline bool standIn(const QString &path, const QString &what, const QByteArray &bytes = QByteArray())
{
    if (!QFile::remove(path))
        QDir().rmdir(path);
    if (what == "missing")
        return !QFile::exists(path);
    if (what == "fifo") {
#ifdef Q_OS_UNIX
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
        return false;
#endif
    }
    if (what == "folder")
        return QDir().mkdir(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
