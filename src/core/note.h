#pragma once

#include <QString>
#include <QStringView>

// An area's note as one line of a profile file. A backslash is written "\\" and a line break
// (CR LF, LF or CR) "\n"; a note that a reader would take as quoted ("...", '...') has its first
// quote written "\"" or "\'", since INI values lose enclosing quotes.
namespace note {

// What a note keeps: without surrounding blanks (an INI value loses them), line breaks as LF,
// at most cArea::maxNote characters.
QString normalizzata(QStringView testo);
// The note of testo (normalised first) as a value of the file.
QString scritta(QStringView testo);
// The note a value of the file holds. A backslash before any other character stays as it is.
QString letta(QStringView valore);

} // namespace note
