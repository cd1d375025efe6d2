#include "documento.h"

#include "catalogo.h"
#include "record.h"
#include "regole.h"

namespace documento {

namespace {

struct Frase
{
    const char *chiave;
    const char *testo;
};

// Written for a family and for the next teachers: what the child does and how the school goes on,
// never a judgement, a score or a comparison with others. Neutral in gender, since the words
// stand beside any name. An overall sentence says only what every campo combination its rule
// admits bears out (see tst_documento): the campi and the whole never contradict each other.
constexpr Frase frasiArea[] = {
    {"p1", "Sta muovendo i primi passi nelle esperienze di questo campo: le proponiamo in forma semplice e breve, "
           "con la guida e la vicinanza dell'adulto."},
    {"p2", "Ha cominciato ad avvicinarsi alle esperienze di questo campo: le riprendiamo in piccolo gruppo, con "
           "l'aiuto dell'adulto, dando a ogni conquista il tempo di consolidarsi."},
    {"p9", "Sta costruendo con impegno le competenze di questo campo: le rinforziamo con attività ripetute e con "
           "occasioni di gioco sempre nuove."},
    {"p8", "Ha già fatto sue molte esperienze di questo campo e altre le sta ancora costruendo: le accompagniamo "
           "con proposte frequenti e graduali."},
    {"p4", "Si muove ormai con sicurezza in gran parte delle esperienze di questo campo e su qualche aspetto "
           "continua a esercitarsi con piacere."},
    {"p5", "Vive le esperienze di questo campo con interesse e partecipazione, come ci si attende a questa età: il "
           "percorso prosegue con esperienze e materiali sempre vari."},
    {"p7", "Vive le esperienze di questo campo con sicurezza e iniziativa: le arricchiamo con proposte un po' più "
           "impegnative."},
    {"p6", "Vive le esperienze di questo campo con piena autonomia, anche in situazioni nuove: le offriamo proposte "
           "ricche, che tengano viva la sua curiosità."},
};

constexpr Frase frasiGenerale[] = {
    {"p0", "In più di un campo sta ancora muovendo i primi passi: accompagniamo il "
           "suo percorso con calma e con attività su misura, e il dialogo con la famiglia ci aiuta molto."},
    {"p1", "In più di un campo sta ancora muovendo i primi passi: accompagniamo il "
           "suo percorso con calma e con attività su misura, e il dialogo con la famiglia ci aiuta molto."},
    {"p8", "In alcuni campi le esperienze sono appena cominciate: le proponiamo in "
           "modo semplice e graduale, con l'aiuto dell'adulto, e ne parliamo volentieri con la famiglia."},
    {"p6", "Qualche esperienza è appena cominciata: la proponiamo in modo semplice "
           "e graduale, con l'aiuto dell'adulto, e ne parliamo volentieri con la famiglia."},
    {"p9", "Sta costruendo le sue competenze passo dopo passo: alcune sono ancora "
           "in formazione, e attività mirate e ripetute le renderanno più sicure."},
    {"p4", "Il suo percorso procede con continuità: continuiamo a proporre "
           "esperienze che consolidino quanto ha già scoperto."},
    {"p10", "Il percorso è avviato e in qualche campo si muove già con sicurezza: "
            "proseguiamo con la programmazione prevista."},
    {"p5", "In più campi si muove con sicurezza: possiamo proporre esperienze più "
           "ricche."},
    {"p7", "In quasi tutti i campi si muove con sicurezza e iniziativa: possiamo "
           "offrire proposte nuove e stimolanti."},
};

template <size_t N>
QString cerca(const Frase (&tabella)[N], const QString &chiave)
{
    for (const Frase &f : tabella) {
        if (chiave.compare(QLatin1String(f.chiave), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(f.testo);
    }
    return QString();
}

QString conFallback(const IniSection &sezione, const QString &chiave, const QString &predefinita)
{
    const QString testo = sezione.value(chiave);
    return testo.isEmpty() ? predefinita : testo;
}

void aggiungiIntestazione(QList<Blocco> &blocchi, const QString &titolo, const preferenze::Intestazione &h,
                          const Didascalie &d)
{
    const std::pair<const QString &, const QString &> righe[] = {
        {d.scuola, h.scuola}, {d.sezione, h.sezione}, {d.annoScolastico, h.annoScolastico}, {d.insegnanti, h.insegnanti}};
    for (const auto &[didascalia, valore] : righe) {
        if (!valore.isEmpty())
            blocchi.append({Blocco::Intestazione, didascalia + QLatin1String(": ") + valore});
    }
    blocchi.append({Blocco::Titolo, titolo});
}

// The sentence of the three-year grid's age, where the child's real age lies outside it.
void aggiungiEtaUsata(QList<Blocco> &blocchi, const cVelmora &v, const Didascalie &d)
{
    if (!v.soggetto.nascita.isValid())
        return;
    const eta::Eta reale = eta::reale(v.soggetto.nascita, v.data);
    if (reale.anni == eta::anniRegole || reale.anni < 0)
        return;
    blocchi.append({Blocco::Avviso, d.etaUsata.arg(eta::testo(v.soggetto.anni, v.soggetto.mesi, d.parole))});
}

QString nomeBambino(const cVelmora &v)
{
    return (v.soggetto.nome.trimmed() + u' ' + v.soggetto.cognome.trimmed()).trimmed();
}

} // namespace

QString fraseArea(const QString &chiave)
{
    return cerca(frasiArea, chiave);
}

QString fraseGenerale(const QString &chiave)
{
    return cerca(frasiGenerale, chiave);
}

Frasi Frasi::leggi(const QString &percorsoProfili)
{
    const IniFile file(percorsoProfili);
    return {file.readSection(QStringLiteral("documento area")), file.readSection(QStringLiteral("documento generale"))};
}

QString Frasi::perArea(const QString &chiave) const
{
    return conFallback(area, chiave, fraseArea(chiave));
}

QString Frasi::perGenerale(const QString &chiave) const
{
    return conFallback(generale, chiave, fraseGenerale(chiave));
}

QString chiaveArea(const cVelmora &valutazione, int area)
{
    return regole::chiaveArea(valutazione.aree[area].totale, valutazione.soggetto.mesi);
}

QString chiaveGenerale(const cVelmora &valutazione)
{
    const QString apertura = regole::chiaviGenerale(valutazione).apertura;
    return apertura.isEmpty() ? QStringLiteral("p0") : apertura;
}

Didascalie Didascalie::leggi(const IniSection &c)
{
    Didascalie d;
    d.titoloFamiglia = catalogo::testo(c, QStringLiteral("docTitoloFamiglia"), "Documento per la famiglia");
    d.titoloPassaggio = catalogo::testo(c, QStringLiteral("docTitoloPassaggio"), "Documento di passaggio");
    d.scuola = catalogo::testo(c, QStringLiteral("docScuola"), "Scuola");
    d.sezione = catalogo::testo(c, QStringLiteral("docSezione"), "Sezione");
    d.annoScolastico = catalogo::testo(c, QStringLiteral("docAnnoScolastico"), "Anno scolastico");
    d.insegnanti = catalogo::testo(c, QStringLiteral("docInsegnanti"), "Insegnanti");
    d.osservazioneDel = catalogo::testo(c, QStringLiteral("docOsservazioneDel"), "Osservazione del %1");
    d.osservazioniInsegnante =
        catalogo::testo(c, QStringLiteral("docOsservazioniInsegnante"), "Osservazioni dell'insegnante");
    d.nelComplesso = catalogo::testo(c, QStringLiteral("docNelComplesso"), "Nel complesso");
    d.primaOsservazione = catalogo::testo(c, QStringLiteral("docPrimaOsservazione"), "Prima osservazione, %1");
    d.ultimaOsservazione = catalogo::testo(c, QStringLiteral("docUltimaOsservazione"), "Ultima osservazione, %1");
    d.etaUsata = catalogo::testo(c, QStringLiteral("docEtaUsata"),
                                 "Le frasi sono quelle scritte per l'età di %1, la più vicina fra quelle del programma.");
    d.pagina = catalogo::testo(c, QStringLiteral("docPagina"), "Pagina %1 di %2");
    for (int k = 0; k < 5; ++k)
        d.campi[k] = catalogo::senzaDuePunti(c.value(QStringLiteral("lblArea%1").arg(k + 1)));
    d.parole = catalogo::paroleEta(c);
    return d;
}

QString etaTesto(const cVelmora &v, const Didascalie &d)
{
    if (v.soggetto.nascita.isValid()) {
        const eta::Eta reale = eta::reale(v.soggetto.nascita, v.data);
        if (reale.anni >= 0)
            return eta::testo(reale, d.parole);
    }
    return eta::testo(v.soggetto.anni, v.soggetto.mesi, d.parole);
}

QList<Blocco> famiglia(const cVelmora &v, const preferenze::Intestazione &h, const Frasi &frasi, const Didascalie &d)
{
    QList<Blocco> blocchi;
    aggiungiIntestazione(blocchi, d.titoloFamiglia, h, d);
    blocchi.append({Blocco::Bambino, nomeBambino(v) + QLatin1String(", ") + etaTesto(v, d)});
    blocchi.append({Blocco::Data, d.osservazioneDel.arg(v.dataTesto())});
    aggiungiEtaUsata(blocchi, v, d);
    for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
        blocchi.append({Blocco::Campo, d.campi[k]});
        blocchi.append({Blocco::Frase, frasi.perArea(chiaveArea(v, k))});
        if (!v.aree[k].note.trimmed().isEmpty())
            blocchi.append({Blocco::Nota, d.osservazioniInsegnante + QLatin1String(": ") + v.aree[k].note.trimmed()});
    }
    blocchi.append({Blocco::Campo, d.nelComplesso});
    blocchi.append({Blocco::Frase, frasi.perGenerale(chiaveGenerale(v))});
    return blocchi;
}

QList<Blocco> passaggio(const QList<cVelmora> &valutazioni, const preferenze::Intestazione &h, const Frasi &frasi,
                        const Didascalie &d)
{
    QList<Blocco> blocchi;
    if (valutazioni.isEmpty())
        return blocchi;
    const cVelmora &prima = valutazioni.first();
    const cVelmora &ultima = valutazioni.last();
    aggiungiIntestazione(blocchi, d.titoloPassaggio, h, d);
    blocchi.append({Blocco::Bambino, nomeBambino(ultima) + QLatin1String(", ") + etaTesto(ultima, d)});
    aggiungiEtaUsata(blocchi, ultima, d);
    const auto osservazione = [&](const cVelmora &v, const QString &quando, int k) {
        blocchi.append({Blocco::Data, quando.arg(v.dataTesto())});
        blocchi.append({Blocco::Frase, frasi.perArea(chiaveArea(v, k))});
        if (!v.aree[k].note.trimmed().isEmpty())
            blocchi.append({Blocco::Nota, d.osservazioniInsegnante + QLatin1String(": ") + v.aree[k].note.trimmed()});
    };
    for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
        blocchi.append({Blocco::Campo, d.campi[k]});
        osservazione(prima, d.primaOsservazione, k);
        osservazione(ultima, d.ultimaOsservazione, k);
    }
    blocchi.append({Blocco::Campo, d.nelComplesso});
    blocchi.append({Blocco::Data, d.primaOsservazione.arg(prima.dataTesto())});
    blocchi.append({Blocco::Frase, frasi.perGenerale(chiaveGenerale(prima))});
    blocchi.append({Blocco::Data, d.ultimaOsservazione.arg(ultima.dataTesto())});
    blocchi.append({Blocco::Frase, frasi.perGenerale(chiaveGenerale(ultima))});
    return blocchi;
}

} // namespace documento
