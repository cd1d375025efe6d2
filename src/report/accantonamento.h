#pragma once

#include <QByteArray>

namespace report {

// The report's bytes held back in a temporary file without a name, for an output file that the
// report would write over ("1<>FILE"): the file gets them only once the report is whole, so a
// late refusal leaves it as it was. POSIX only: no Windows shell opens a file that way.
class Accantonamento
{
public:
    Accantonamento() = default;
    ~Accantonamento();
    Accantonamento(const Accantonamento &) = delete;
    Accantonamento &operator=(const Accantonamento &) = delete;

    // Adds bytes; false with errore set to the errno code.
    bool aggiungi(const char *dati, qsizetype n);
    // Drops what is held.
    void scarta();
    // Writes what is held into fd from offset inizio, where the file ended at vecchiaFine. The
    // part past that end goes first: when the disk is full there, the file is cut back to its
    // old end and nothing it held has been touched. Leaves fd's offset after the report.
    bool versa(int fd, qint64 inizio, qint64 vecchiaFine);

    // The folder of the temporary file, as the system names it.
    static QByteArray cartella();

    int errore = 0;

private:
    bool copia(int fd, qint64 da, qint64 a, qint64 verso);

    int temporaneo = -1;
    qint64 dimensione = 0;
};

} // namespace report
