#pragma once

// Text files as other programs save them, for the readers' tables: "Unicode" (UTF-16 with a
// byte-order mark, as a Windows editor saves it) and old-Mac line ends.
#include <QByteArray>
#include <QString>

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
