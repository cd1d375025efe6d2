#pragma once

#include "record.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

// The group report of velmora-report, on the same core as the verification screen.
namespace report {

struct ProfiloLetto
{
    QString file;
    cVelmora profilo;
};

struct Gruppo
{
    QList<ProfiloLetto> profili;
    cVelmora accumulatori;
    QStringList rifiutati;
};

// Reads the files in the order given with caricaProfilo and accumulates the valid ones.
Gruppo caricaGruppo(const QStringList &files);

QByteArray json(const Gruppo &gruppo);
QByteArray csv(const Gruppo &gruppo);
// Readable Italian report; texts from profili.ini, area names from prog.ini when present.
QByteArray testo(const Gruppo &gruppo, const QString &percorsoProfili, const QString &percorsoCatalogo);

// The whole command: arguments without the program name; returns the exit status.
int esegui(const QStringList &argomenti, const QString &appDir, QIODevice &out, QIODevice &err);

} // namespace report
