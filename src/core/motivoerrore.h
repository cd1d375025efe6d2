#pragma once

#include <QString>

// Why a system call failed, said in Italian for the teacher: the system's own text follows the
// system's language, often English, and names no remedy.
namespace motivoerrore {

// The reason for an errno code (ENOSPC: "il disco è pieno", as catalogo::motivoScrittura says it).
QString testo(int codice);

} // namespace motivoerrore
