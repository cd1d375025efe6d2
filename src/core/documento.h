#pragma once

#include "eta.h"
#include "inifile.h"
#include "preferenze.h"

#include <QList>
#include <QString>

class cVelmora;

// The documents in words: "Documento per la famiglia" (one observation) and "Documento di
// passaggio" (the year's observations of one child, for the next teachers). They say in
// sentences what the rules found, with no scores, no charts and no red; their sentences come
// from the sections "documento area" and "documento generale" of profili.ini, keyed as the area
// and overall texts are, with the program's Italian ones where the file lacks them.
namespace documento {

// The program's sentence for a key of section "documento area" or "documento generale";
// empty for a key it does not know.
QString fraseArea(const QString &chiave);
QString fraseGenerale(const QString &chiave);

// The sentences of profili.ini's two sections, each falling back to the program's own.
struct Frasi
{
    IniSection area;
    IniSection generale;

    static Frasi leggi(const QString &percorsoProfili);
    QString perArea(const QString &chiave) const;
    QString perGenerale(const QString &chiave) const;
};

// The key of an area's sentence: the key of its text in section "area".
QString chiaveArea(const cVelmora &valutazione, int area);
// The key of the overall sentence: the opening key of the overall profile, "p0" where the rules
// open with none.
QString chiaveGenerale(const cVelmora &valutazione);

// The captions of the documents, from the catalogue.
struct Didascalie
{
    QString titoloFamiglia;
    QString titoloPassaggio;
    QString scuola;
    QString sezione;
    QString annoScolastico;
    QString insegnanti;
    QString osservazioneDel; // "%1": the date
    QString osservazioniInsegnante;
    QString nelComplesso;
    QString primaOsservazione; // "%1": the date
    QString ultimaOsservazione;
    QString etaUsata; // "%1": the age of the three-year grid the sentences are written for
    QString pagina;   // "%1 di %2"
    QString campi[5];
    eta::Parole parole; // the words of an age

    static Didascalie leggi(const IniSection &catalogo);
};

// One line or paragraph of a document, in reading order.
struct Blocco
{
    enum Tipo { Titolo, Intestazione, Bambino, Campo, Frase, Nota, Data, Avviso };
    Tipo tipo;
    QString testo;
};

// The child's age in words: the real age at the observation's date where the birth date is
// known, else the age entered.
QString etaTesto(const cVelmora &valutazione, const Didascalie &d);

QList<Blocco> famiglia(const cVelmora &valutazione, const preferenze::Intestazione &intestazione, const Frasi &frasi,
                       const Didascalie &d);
// valutazioni: two or more observations of one child, in date order.
QList<Blocco> passaggio(const QList<cVelmora> &valutazioni, const preferenze::Intestazione &intestazione,
                        const Frasi &frasi, const Didascalie &d);

} // namespace documento
