#pragma once

#include "letturaelenco.h"

#include <QByteArray>
#include <QString>

namespace report {

// The names of a list file, one at a time, read in pieces of 64 KiB: a list of 100,000 names,
// or one endless line, is never held whole. Lines end at LF (a CR before it belongs to the line
// end), or names end at NUL. A name is kept up to the longest the system can open; the rest of
// a longer one is only counted.
class Elenco
{
public:
    enum Esito {
        Nome,         // nome holds the next name
        Fine,         // the end of the list
        ConNul,       // a name holding a NUL byte in a list of lines: nome holds it as far as kept
        TroppoLungo,  // nome holds its beginning; lunghezza() says how long it was
        ErroreLettura // errore() says why
    };

    Elenco(const QByteArray &percorso, char separatore);

    Esito prossimo(QByteArray &nome);
    // The length in bytes of the name prossimo() last gave, whole.
    qint64 lunghezza() const { return lunghezzaNome; }
    QString errore() const { return lettura.errore; }

private:
    bool leggiBlocco();

    LetturaElenco lettura;
    const char separatore;
    bool finito = false;
    QByteArray blocco;
    qsizetype pos = 0;
    qint64 lunghezzaNome = 0;
};

} // namespace report
