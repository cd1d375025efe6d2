#pragma once

#include "eta.h"
#include "numeribambini.h"
#include "record.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The loaded profiles of a verification, one by one, for the class table.
namespace classe {

// "Bambino 1" for the child numbered 0: the name that stands for a child in anonymous output.
QString nomeAnonimo(int numero);

// Puts that name in place of the profile's surname and leaves its name empty; returns it as
// the name that stands for the profile's file.
QByteArray anonimizza(cVelmora &profilo, int numero);

// What the table shows of one profile, without the item scores and texts: a district loads
// thousands of them.
struct Riga
{
    QString cognome;
    QString nome;
    QByteArray percorso; // as the file system holds it, for the CSV and for reading it again
    QDate data;
    qint16 anni = 0;
    qint16 mesi = 0;
    QDate nascita; // null when the profile has none
    qint16 medie[cVelmora::numAree] = {};
    qint16 totali[cVelmora::numAree] = {};
    int bambino = 0; // see NumeriBambini; set by Elenco::numera()

    // The sum of the means of the five campi: the sum the overall profile is chosen by.
    // "Prerequisiti" copies items of two of them, so it is not added again.
    int sommaCampi() const;
    // The real age when the date of birth is known, else the age as stored.
    eta::Eta etaReale() const;
};

class Elenco
{
public:
    void azzera();
    // The profile just read from percorso. Only copied: the verification loads thousands.
    void aggiungi(const QByteArray &percorso, const cVelmora &profilo);
    // Tells the children apart, once, when the table is wanted: sets each row's bambino and
    // the counts below.
    void numera();

    const QList<Riga> &righe() const { return lista; }
    // After numera():
    int numBambini() const { return numeri.quanti(); }
    // How many of the profiles are of the child numbered bambino.
    int profiliDi(int bambino) const { return conteggi.value(bambino); }

private:
    QList<Riga> lista;
    NumeriBambini numeri;
    QList<int> conteggi;
};

// The record the report's writers take, rebuilt from a row: identity, date, means and totals.
cVelmora record(const Riga &riga);

// The age stored in a profile: "3 anni 5 mesi", "3 anni 1 mese", with the catalogue's words
// for many and for one.
QString eta(qint16 anni, qint16 mesi, const QString &parolaAnni, const QString &parolaMesi,
            const QString &parolaAnno, const QString &parolaMese);
// The age a row shows: the real one in words ("2 anni e 4 mesi") when the date of birth is
// known, else as eta() above.
QString eta(const Riga &riga, const eta::Parole &parole, const QString &parolaAnni, const QString &parolaMesi);

} // namespace classe
