#pragma once

#include "impostazioni.h"

#include <QString>
#include <QStringList>

// What the teacher sets once for all her work, kept in her settings file: the heading of the
// documents, the printer and chart colours she chose, the size of the forms. Reading gives
// defaults for anything missing or unusable, so it never stops the program.
namespace preferenze {

// The heading of every document for the families.
struct Intestazione
{
    QString scuola;
    QString sezione;
    QString annoScolastico;
    QString insegnanti;
};

Intestazione intestazione(const Impostazioni &file);
bool salvaIntestazione(Impostazioni &file, const Intestazione &valori);

// The answers to the two questions of the first start. Without them (never answered, or the
// file unreadable) the questions are asked.
struct Stampa
{
    bool risposto = false;
    // The printer chosen; empty for the system's default one.
    QString stampante;
    bool colori = false;
};

Stampa stampa(const Impostazioni &file);
bool salvaStampa(Impostazioni &file, const Stampa &valori);

// The questions come again only when they were never answered or the printer chosen is no
// longer among the system's printers (the default one never goes).
bool domandeNecessarie(const Stampa &ricordata, const QStringList &stampantiPresenti);

// The size of the forms as the settings file keeps it: 0 for automatic, else 1, 1.5 or 2
// (any other factor the file holds is kept as it is; see screenscale::parse).
double scala(const Impostazioni &file);
bool salvaScala(Impostazioni &file, double fattore);

} // namespace preferenze
