#pragma once

#include "content.h"
#include "eta.h"
#include "inifile.h"
#include "safewrite.h"

#include <QString>

class cVelmora;

// The text catalogue prog.ini, found in the working directory (not beside the program), so
// an installation is reworded by editing that one file.
namespace catalogo {

QString percorso();
// The section named after a form. A key the file lacks or leaves empty (the file missing,
// unreadable or older than the program) reads as the program's Italian text for it, so no
// caption, button or question is ever blank.
IniSection leggiSezione(const QString &nomeForm);
// The program's Italian text for a key of the catalogue; empty for a key it does not know.
QString predefinito(QStringView sezione, QStringView chiave);

// A key the program added to the catalogue: its text, or the Italian one where an older
// catalogue lacks it.
QString testo(const IniSection &sezione, const QString &chiave, const char *italiano);

// The words of a real age ("anno", "anni", "mese", "mesi", "e") from the form's section.
eta::Parole paroleEta(const IniSection &sezione);

// A caption without its closing colon, for a name or a heading made from it ("Nome:" -> "Nome").
QString senzaDuePunti(const QString &didascalia);

// Why a content file cannot serve, in Italian (e.g. "il file non esiste").
QString motivoLettura(content::Difetto difetto);
// The files, one per line: each file's name in full, ": ", and why it cannot serve.
QString elencoFile(const QList<content::FileDifettoso> &file);
// What the start screen says of content files that cannot serve: which and why, and what to do.
QString avvisoFileDifettosi(const QList<content::FileDifettoso> &file);
// Why a profile that would not read back is not saved: when its text is empty, the file the
// profile texts come from (in the program folder appDir) and what is wrong with it.
QString profiloNonSalvato(const cVelmora &record, const QString &appDir);
// Why a file could not be written, as a teacher reads it ("il disco è pieno"): from the form's
// section of the catalogue, in Italian where it lacks the key.
QString motivoScrittura(safewrite::Error errore);

} // namespace catalogo
