#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The program's files are Windows-1252 text, as the original Windows installation wrote them.
// Text that does not fit that code page is kept as UTF-8 with a byte-order mark instead, so no
// character typed by a teacher is ever lost.
namespace TextCodec {

QString fromWindows1252(const char *data, qsizetype size);
// The same into a string of the caller's, whose memory is reused when it has room: a reader of
// thousands of profiles then allocates nothing per file.
void fromWindows1252(const char *data, qsizetype size, QString &into);
// UTF-8 that keeps a byte-order mark at its start as a character. A sequence cut short, in the
// middle or at the very end, reads as U+FFFD.
QString fromUtf8KeepingBom(const char *data, qsizetype size);
// Returns false (and leaves out empty) when some character has no Windows-1252 byte.
bool toWindows1252(QStringView text, QByteArray &out);

// Whether the bytes are UTF-8 throughout (plain ASCII is).
bool isUtf8(QByteArrayView bytes);
// Whether the bytes start with a byte-order mark decodeFile() reads: UTF-8, UTF-16 LE or BE.
bool hasByteOrderMark(QByteArrayView bytes);
// By the byte-order mark: UTF-8, or UTF-16 LE or BE as a Windows editor saves "Unicode" text;
// without one, Windows-1252.
QString decodeFile(QByteArrayView bytes);
// Windows-1252 when every character fits, else UTF-8 with a BOM.
QByteArray encodeFile(const QString &text);

} // namespace TextCodec
