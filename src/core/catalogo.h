#pragma once

#include "inifile.h"
#include "safewrite.h"

#include <QString>

// The text catalogue prog.ini, found in the working directory (not beside the program), so
// an installation is reworded by editing that one file.
namespace catalogo {

QString percorso();
// The section named after a form; empty when the file or the section is missing.
IniSection leggiSezione(const QString &nomeForm);

// A key the program added to the catalogue: its text, or the Italian one where an older
// catalogue lacks it.
QString testo(const IniSection &sezione, const QString &chiave, const char *italiano);

// A caption without its closing colon, for a name or a heading made from it ("Nome:" -> "Nome").
QString senzaDuePunti(const QString &didascalia);

// Why a file could not be written, as a teacher reads it ("il disco è pieno"): from the form's
// section of the catalogue, in Italian where it lacks the key.
QString motivoScrittura(safewrite::Error errore);

} // namespace catalogo
