#include "letturaelenco.h"

#include "filereader.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace report {

struct LetturaElenco::Sorgente
{
    QFile file;
};

LetturaElenco::LetturaElenco(const QByteArray &percorso) : sorgente(std::make_unique<Sorgente>())
{
    QFile &file = sorgente->file;
    if (percorso == "-") {
        if (!file.open(stdin, QIODevice::ReadOnly))
            errore = file.errorString();
        return;
    }
    const QString nome = FileReader::displayPath(percorso);
    // Only a regular file: a device name (NUL, CON) would never end or wait for the keyboard.
    if (QFileInfo(nome).exists() && !QFileInfo(nome).isFile()) {
        errore = QString::fromUtf8("non \xC3\xA8 un file regolare n\xC3\xA9 una pipe");
        return;
    }
    file.setFileName(nome);
    if (!file.open(QIODevice::ReadOnly))
        errore = file.errorString();
}

LetturaElenco::~LetturaElenco() = default;

qint64 LetturaElenco::leggi(char *dati, qint64 n)
{
    if (!aperta())
        return -1;
    const qint64 letti = sorgente->file.read(dati, n);
    if (letti < 0)
        errore = sorgente->file.errorString();
    return letti;
}

qsizetype LetturaElenco::nomeMassimo()
{
    // A long path is at most 32,767 UTF-16 units, each at most three bytes of UTF-8.
    return 32767 * 3;
}

} // namespace report
