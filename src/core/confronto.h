#pragma once

#include "record.h"

#include <QString>

// Assessments of one child made at different times of the year.
namespace confronto {

// What identifies a child across files: surname and name, without surrounding blanks and
// without case, so "Rossi" typed in September and "ROSSI " in June are the same child.
QString chiaveBambino(const cSoggetto &soggetto);

inline bool stessoBambino(const cSoggetto &a, const cSoggetto &b)
{
    return chiaveBambino(a) == chiaveBambino(b);
}

} // namespace confronto
