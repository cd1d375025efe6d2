#include "confronto.h"

#include "cartelle.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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
    const QString suffix = QStringLiteral(".sav");
    QString base = cartelle::nomeFile(valutazione.soggetto.nome.trimmed() + u' ' + valutazione.soggetto.cognome.trimmed()
                                          + u' ' + valutazione.dataTesto(),
                                      suffix)
                       .chopped(suffix.size());
    const QDir dir(cartella);
    // Names are compared without case: on a stick or a share that ignores case, "ANNA ROSSI ..."
    // and "Anna Rossi ..." would be one file. The spelling already there is kept, so that the
    // numbered names of one child and date stay together.
    const QStringList present = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QSet<QString> folded;
    for (const QString &name : present)
        folded.insert(name.toCaseFolded());
    const QString key = base.toCaseFolded();
    QString spelling;
    for (const QString &name : present) {
        if (!name.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        const QString stem = name.chopped(suffix.size());
        if (stem.toCaseFolded() == key) {
            spelling = stem;
            break;
        }
        // "<base> <n>": the unnumbered one may be gone while a numbered one stays.
        const int blank = stem.lastIndexOf(u' ');
        bool number = false;
        if (blank > 0 && stem.mid(blank + 1).toInt(&number) >= 2 && number && stem.left(blank).toCaseFolded() == key
            && spelling.isEmpty())
            spelling = stem.left(blank);
    }
    if (!spelling.isEmpty())
        base = spelling;
    const auto taken = [&](const QString &name) {
        const QFileInfo info(dir.filePath(name));
        return folded.contains(name.toCaseFolded()) || info.exists() || info.isSymLink();
    };
    QString name = base + suffix;
    // A name at the length limit gives up letters for the number.
    for (int n = 2; taken(name); ++n)
        name = cartelle::nomeFile(base, u' ' + QString::number(n) + suffix);
    return dir.filePath(name);
}

} // namespace confronto
