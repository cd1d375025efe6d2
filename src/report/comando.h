#pragma once

#include "record.h"
#include "uscita.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

// The command velmora-report: its arguments, and the run that reads the profiles and writes them
// out in the form asked for, on the same core as the verification screen. Profiles are written
// out as they are read, so memory stays the same whatever the size of the group.
namespace report {

struct Gruppo
{
    cVelmora accumulatori;
    QStringList rifiutati;
};

// Reads the files in the order given and accumulates the valid ones (the verification alone).
Gruppo caricaGruppo(const QStringList &files);

// The whole command: arguments without the program name, as the bytes the system passed
// (file names need not be valid text); returns the exit status.
int esegui(const QList<QByteArray> &argomenti, const QString &appDir, Destinazione &out, QIODevice &err);

} // namespace report
