#include "confronto.h"

#include "cartelle.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace confronto {

QString chiaveBambino(const cSoggetto &soggetto)
{
    // A separator no name can hold keeps "Anna Maria" + "Rossi" apart from "Anna" + "Maria Rossi".
    return soggetto.cognome.trimmed().toCaseFolded() + QChar(0) + soggetto.nome.trimmed().toCaseFolded();
}

QList<cVelmora> inOrdineDiData(const QList<cVelmora> &valutazioni)
{
    QList<cVelmora> ordinate = valutazioni;
    std::stable_sort(ordinate.begin(), ordinate.end(),
                     [](const cVelmora &a, const cVelmora &b) { return a.data < b.data; });
    return ordinate;
}

Confronto confronta(const QList<cVelmora> &valutazioni)
{
    const QList<cVelmora> ordinate = inOrdineDiData(valutazioni);
    Confronto c;
    c.medie.resize(cVelmora::numAree);
    for (const cVelmora &v : ordinate) {
        c.date.append(v.data);
        for (int k = 0; k < cVelmora::numAree; ++k)
            c.medie[k].append(v.aree[k].media);
    }
    if (ordinate.size() < 2)
        return c;
    const cVelmora &primo = ordinate.first();
    const cVelmora &ultimo = ordinate.last();
    for (int k = 0; k < cVelmora::numAree; ++k)
        c.differenze[k] = ultimo.aree[k].media - primo.aree[k].media;
    for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
        for (int i = 0; i < cArea::numVoci; ++i) {
            const int prima = primo.aree[k].valori[i];
            const int dopo = ultimo.aree[k].valori[i];
            if (std::abs(dopo - prima) >= sogliaVoce)
                c.voci.append({k, i, prima, dopo});
        }
    }
    return c;
}

QString testoDifferenza(int differenza)
{
    return differenza > 0 ? u'+' + QString::number(differenza) : QString::number(differenza);
}

QString percorsoAccanto(const QString &cartella, const cVelmora &valutazione)
{
    // A name is typed by the teacher: a slash in it must not lead into another folder.
    const QString parole = valutazione.soggetto.nome.trimmed() + u' ' + valutazione.soggetto.cognome.trimmed() + u' '
        + valutazione.dataTesto();
    const QDir dir(cartella);
    const auto taken = [](const QString &path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    };
    QString path = dir.filePath(cartelle::nomeFile(parole, QStringLiteral(".sav")));
    for (int n = 2; taken(path); ++n)
        path = dir.filePath(cartelle::nomeFile(parole, u' ' + QString::number(n) + QLatin1String(".sav")));
    return path;
}

} // namespace confronto
