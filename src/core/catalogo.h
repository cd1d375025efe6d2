#pragma once

#include "inifile.h"

#include <QString>

// The text catalogue prog.ini, found in the working directory (not beside the program), so
// an installation is reworded by editing that one file.
namespace catalogo {

QString percorso();
// The section named after a form; empty when the file or the section is missing.
IniSection leggiSezione(const QString &nomeForm);

} // namespace catalogo
