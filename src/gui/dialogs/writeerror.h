#pragma once

#include "safewrite.h"

#include <QString>

// What the teacher is told when a file could not be written: the program's sentence, the file
// and why, e.g. "Impossibile scrivere il file '/home/maestra/Classe.pdf': il disco è pieno."
QString writeErrorText(const QString &sentence, const QString &path, safewrite::Error error);
