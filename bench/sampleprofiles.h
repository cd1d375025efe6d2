/*
 * Writes a fixed, repeatable set of profiles through the program's own cVelmora and IniFile
 * writer, so every benchmark reads files the program itself produces. Each profile gets a numbered
 * surname, a name taken in turn from a short list, an age, a date and a profile text. It also gets
 * five lists of twelve pseudo-random scores and is committed to dir as profiloN.sav; any failed
 * write stops the run.
 */
#pragma once

#include "inifile.h"
#include "record.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Writes count valid profiles into dir with the program's own writer (fixed seed, so every run
// measures the same files) and returns their paths.
inline QStringList writeSampleProfiles(const QString &dir, int count)
{
    QRandomGenerator rng(20261216);
    // Names are taken in turn by n % 5, and some of them hold letters outside ASCII.
    const QStringList nomi = {QString::fromUtf8("Nicolò"), "Anna", "Luca", QString::fromUtf8("Zoë"), "Matteo"};
    QStringList files;
    for (int n = 0; n < count; ++n) {
        cVelmora r;
        r.soggetto.impostaSoggetto(QStringLiteral("Cognome%1").arg(n), nomi.at(n % nomi.size()));
        // Three years, months cycling 0 to 11.
        r.soggetto.impostaEta(3, static_cast<qint16>(n % 12));
        // The day cycles 1 to 28 in two digits: n = 30 gives day 03.
        r.impostaData(QStringLiteral("%1-11-2026").arg(1 + n % 28, 2, 10, QLatin1Char('0')));
        for (int k = 0; k < 5; ++k) {
            QStringList valori;
            for (int i = 0; i < 12; ++i)
                valori.append(QString::number(rng.bounded(31)));
            r.memorizzaValori(k, valori);
        }
        r.calcolaArea6();
        r.impostaProfilo(QString::fromUtf8("Il profilo mostra uno sviluppo in linea con l'età, con qualche "
                                           "incertezza nell'area motoria. Si consiglia di proporre attività "
                                           "di manipolazione e giochi di ascolto."));
        const QString path = dir + QStringLiteral("/profilo%1.sav").arg(n);
        // Nothing reaches the disk until commit succeeds.
        IniFile ini = IniFile::replacing(path);
        r.salvaProfilo(ini);
        if (!ini.commit())
            qFatal("cannot write %s", qPrintable(path));
        files.append(path);
    }
    return files;
}
