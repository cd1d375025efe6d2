#pragma once

#include <QByteArray>
#include <QString>

// The program's files are Windows-1252 text, as the original Windows installation wrote them.
// Text that does not fit that code page is kept as UTF-8 with a byte-order mark instead, so no
// character typed by a teacher is ever lost.
namespace TextCodec {

QString fromWindows1252(const char *data, qsizetype size);
// UTF-8 that keeps a byte-order mark at its start as a character.
QString fromUtf8KeepingBom(const char *data, qsizetype size);
// Returns false (and leaves out empty) when some character has no Windows-1252 byte.
bool toWindows1252(QStringView text, QByteArray &out);

// BOM: UTF-8; anything else: Windows-1252.
QString decodeFile(const QByteArray &bytes);
// Windows-1252 when every character fits, else UTF-8 with a BOM.
QByteArray encodeFile(const QString &text);

} // namespace TextCodec
