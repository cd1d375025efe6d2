#include "elenco.h"

#include <cstring>

namespace report {

namespace {

constexpr qsizetype dimensioneBlocco = 64 * 1024;

} // namespace

Elenco::Elenco(const QByteArray &percorso, char separatore) : lettura(percorso), separatore(separatore)
{
    finito = !lettura.aperta();
}

bool Elenco::leggiBlocco()
{
    blocco.resize(dimensioneBlocco);
    pos = 0;
    const qint64 n = lettura.leggi(blocco.data(), blocco.size());
    blocco.resize(n > 0 ? qsizetype(n) : 0);
    // A terminal would wait for more after the end: read no further.
    if (n <= 0)
        finito = true;
    return n > 0;
}

Elenco::Esito Elenco::prossimo(QByteArray &nome)
{
    const qsizetype massimo = LetturaElenco::nomeMassimo();
    for (;;) {
        // nome keeps its capacity from one name to the next.
        nome.resize(0);
        lunghezzaNome = 0;
        bool nul = false;
        bool separato = false;
        char ultimo = 0;
        while (!separato) {
            if (pos == blocco.size() && (finito || !leggiBlocco()))
                break;
            const char *inizio = blocco.constData() + pos;
            const qsizetype disponibili = blocco.size() - pos;
            const char *trovato = static_cast<const char *>(std::memchr(inizio, separatore, size_t(disponibili)));
            const qsizetype parte = trovato ? trovato - inizio : disponibili;
            if (separatore != '\0' && !nul)
                nul = std::memchr(inizio, '\0', size_t(parte)) != nullptr;
            // One byte past the longest name is kept, so a name too long is known as such.
            const qsizetype spazio = massimo + 1 - nome.size();
            if (spazio > 0)
                nome.append(inizio, qMin(parte, spazio));
            if (parte > 0)
                ultimo = inizio[parte - 1];
            lunghezzaNome += parte;
            pos += parte;
            if (trovato) {
                ++pos;
                separato = true;
            }
        }
        if (!lettura.aperta())
            return ErroreLettura;
        if (separatore == '\n' && lunghezzaNome > 0 && ultimo == '\r') {
            --lunghezzaNome;
            if (nome.size() > lunghezzaNome)
                nome.chop(1);
        }
        if (lunghezzaNome == 0) {
            if (!separato)
                return Fine;
            continue; // an empty line names nothing
        }
        if (nul)
            return ConNul;
        if (lunghezzaNome > massimo) {
            nome.truncate(massimo);
            return TroppoLungo;
        }
        return Nome;
    }
}

} // namespace report
