#include "preferenze.h"

#include "screenscale.h"

namespace preferenze {

namespace {

const QString documenti = QStringLiteral("documenti");
const QString sezioneStampa = QStringLiteral("stampa");
const QString sezioneSchermo = QStringLiteral("schermo");

// A value kept as one line: the form's fields are single-line, but a file edited by hand may
// hold anything, and the documents show what was read.
QString riga(const QString &testo)
{
    QString r = testo;
    r.replace(u'\r', u' ');
    r.replace(u'\n', u' ');
    return r.trimmed();
}

} // namespace

Intestazione intestazione(const Impostazioni &file)
{
    Intestazione i;
    i.scuola = riga(file.valore(documenti, QStringLiteral("scuola")));
    i.sezione = riga(file.valore(documenti, QStringLiteral("sezione")));
    i.annoScolastico = riga(file.valore(documenti, QStringLiteral("annoScolastico")));
    i.insegnanti = riga(file.valore(documenti, QStringLiteral("insegnanti")));
    return i;
}

bool salvaIntestazione(Impostazioni &file, const Intestazione &valori)
{
    bool ok = file.imposta(documenti, QStringLiteral("scuola"), riga(valori.scuola));
    ok = file.imposta(documenti, QStringLiteral("sezione"), riga(valori.sezione)) && ok;
    ok = file.imposta(documenti, QStringLiteral("annoScolastico"), riga(valori.annoScolastico)) && ok;
    return file.imposta(documenti, QStringLiteral("insegnanti"), riga(valori.insegnanti)) && ok;
}

Stampa stampa(const Impostazioni &file)
{
    Stampa s;
    const QString risposto = file.valore(sezioneStampa, QStringLiteral("risposto")).trimmed();
    const QString colori = file.valore(sezioneStampa, QStringLiteral("colori")).trimmed();
    // Only the program's own words count: anything else is as if never answered.
    s.risposto = risposto == u"1" && (colori == u"0" || colori == u"1");
    if (!s.risposto)
        return {};
    s.stampante = file.valore(sezioneStampa, QStringLiteral("stampante"));
    s.colori = colori == u"1";
    return s;
}

bool salvaStampa(Impostazioni &file, const Stampa &valori)
{
    // The answer last, so a write that stops half-way leaves the questions to be asked again.
    bool ok = file.imposta(sezioneStampa, QStringLiteral("stampante"), riga(valori.stampante));
    ok = file.imposta(sezioneStampa, QStringLiteral("colori"), valori.colori ? QStringLiteral("1") : QStringLiteral("0"))
         && ok;
    return ok && file.imposta(sezioneStampa, QStringLiteral("risposto"), valori.risposto ? QStringLiteral("1")
                                                                                          : QStringLiteral("0"));
}

bool domandeNecessarie(const Stampa &ricordata, const QStringList &stampantiPresenti)
{
    if (!ricordata.risposto)
        return true;
    return !ricordata.stampante.isEmpty() && !stampantiPresenti.contains(ricordata.stampante);
}

double scala(const Impostazioni &file)
{
    return screenscale::parse(file.valore(sezioneSchermo, QStringLiteral("scala")));
}

bool salvaScala(Impostazioni &file, double fattore)
{
    const QString testo = fattore > 0 ? QString::number(fattore) : QStringLiteral("auto");
    return file.imposta(sezioneSchermo, QStringLiteral("scala"), testo);
}

} // namespace preferenze
