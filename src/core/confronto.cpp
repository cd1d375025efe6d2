#include "confronto.h"

namespace confronto {

QString chiaveBambino(const cSoggetto &soggetto)
{
    // A separator no name can hold keeps "Anna Maria" + "Rossi" apart from "Anna" + "Maria Rossi".
    return soggetto.cognome.trimmed().toCaseFolded() + QChar(0) + soggetto.nome.trimmed().toCaseFolded();
}

} // namespace confronto
