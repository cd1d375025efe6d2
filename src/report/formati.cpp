#include "formati.h"

#include "eta.h"
#include "inifile.h"
#include "regole.h"

#include <QStringList>

#include <cstring>

namespace report {

namespace {

using namespace scrittura;

char *chiave(char *o, int codice)
{
    o = letterale(o, "\"p");
    o = intero(o, codice);
    *o = '"';
    return o + 1;
}

void chiavi(Uscita &u, const QStringList &lista)
{
    u.byte('[');
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (i > 0)
            u.letterale(", ");
        u.jsonTesto(lista.at(i));
    }
    u.byte(']');
}

template<typename T>
void numeri(Uscita &u, const T *valori, int n)
{
    u.byte('[');
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            u.letterale(", ");
        u.intero(valori[i]);
    }
    u.byte(']');
}

// Every score a byte can hold with the separator before it (", 7", ", 255") and its length:
// eight bytes, copied at once.
struct TabellaPunteggi
{
    struct Voce
    {
        char testo[7] = {};
        quint8 lunghezza = 0;
    };
    Voce voce[256];
    constexpr TabellaPunteggi()
    {
        for (int v = 0; v < 256; ++v) {
            Voce &x = voce[v];
            x.testo[0] = ',';
            x.testo[1] = ' ';
            int n = 2;
            if (v >= 100)
                x.testo[n++] = char('0' + v / 100);
            if (v >= 10)
                x.testo[n++] = char('0' + v / 10 % 10);
            x.testo[n++] = char('0' + v % 10);
            x.lunghezza = quint8(n);
        }
    }
};
constexpr TabellaPunteggi tabellaPunteggi;
static_assert(sizeof(TabellaPunteggi::Voce) == 8, "one copy a score");

// The twelve scores of an area, 72 numbers a profile. Each copy writes eight bytes whatever the
// score's length: what passes its end is written over next, or left beyond what is kept.
char *punteggi(char *o, const quint8 (&valori)[cArea::numVoci])
{
    *o++ = '[';
    const TabellaPunteggi::Voce &primo = tabellaPunteggi.voce[valori[0]];
    std::memcpy(o, primo.testo + 2, 4);
    o += primo.lunghezza - 2;
#pragma GCC unroll 12
    for (int i = 1; i < cArea::numVoci; ++i) {
        const TabellaPunteggi::Voce &voce = tabellaPunteggi.voce[valori[i]];
        std::memcpy(o, &voce, sizeof voce);
        o += voce.lunghezza;
    }
    *o = ']';
    return o + 1;
}

// The most the fixed parts of a profile take between its texts, each written after one check
// of the room left: their literals (under 64 bytes each group) and numbers at their longest.
constexpr qsizetype spazioPunteggi = 1 + 5 * cArea::numVoci + 1 + 8;
constexpr qsizetype spazioData = 10;
constexpr qsizetype spazioEta = 64 + 2 * interoMassimo + 2 * spazioData;
constexpr qsizetype spazioAree = 64 + cVelmora::numAree * (64 + spazioPunteggi + 2 * interoMassimo);
constexpr qsizetype spazioChiavi = 64 + (cVelmora::numAreeValutate + 5) * (8 + interoMassimo);
static_assert(spazioAree <= Uscita::capacitaMinima, "the areas fit the smallest buffer");

} // namespace

void inizioJson(Uscita &u)
{
    u.letterale("{\"versione\": ");
    u.intero(versioneJson);
    u.letterale(", \"profili\": [");
}

void profiloJson(Uscita &u, QByteArrayView nome, const cVelmora &p, bool primo)
{
    if (!primo)
        u.letterale(",\n  ");
    u.letterale("{\"file\": ");
    u.jsonNome(nome);
    u.letterale(", \"cognome\": ");
    u.jsonTesto(p.soggetto.cognome);
    u.letterale(", \"nome\": ");
    u.jsonTesto(p.soggetto.nome);
    char *o = u.riserva(spazioEta);
    o = letterale(o, ", \"data\": \"");
    o = data(o, p.data);
    o = letterale(o, "\", \"anni\": ");
    o = intero(o, p.soggetto.anni);
    o = letterale(o, ", \"mesi\": ");
    o = intero(o, p.soggetto.mesi);
    // With a date of birth, the real age beside the age the rules used.
    if (p.soggetto.nascita.isValid()) {
        o = letterale(o, ", \"nascita\": \"");
        o = data(o, p.soggetto.nascita);
        o = letterale(o, "\", \"eta\": ");
        u.scritto(o);
        u.jsonTesto(eta::testo(eta::reale(p.soggetto.nascita, p.data)));
        o = u.riserva(spazioAree);
    } else {
        u.scritto(o);
        o = u.riserva(spazioAree);
    }
    o = letterale(o, ", \"aree\": [");
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const cArea &a = p.aree[k];
        if (k > 0)
            o = letterale(o, ", ");
        o = letterale(o, "{\"valori\": ");
        o = punteggi(o, a.valori);
        o = letterale(o, ", \"totale\": ");
        o = intero(o, a.totale);
        o = letterale(o, ", \"media\": ");
        o = intero(o, a.media);
        *o++ = '}';
    }
    o = letterale(o, "], \"profilo\": ");
    u.scritto(o);
    u.jsonTesto(p.profilo);
    o = u.riserva(spazioChiavi);
    o = letterale(o, ", \"chiaviAree\": [");
    for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
        if (k > 0)
            o = letterale(o, ", ");
        o = chiave(o, regole::codiciArea[regole::fasciaArea(p.aree[k].totale, p.soggetto.mesi)]);
    }
    o = letterale(o, "], \"chiaviGenerale\": [");
    const regole::CodiciGenerale generale = regole::codiciChiaviGenerale(p);
    for (int i = 0; i < generale.numero; ++i) {
        if (i > 0)
            o = letterale(o, ", ");
        o = chiave(o, generale.codici[i]);
    }
    o = letterale(o, "]}");
    u.scritto(o);
}

void fineJson(Uscita &u, const cVelmora &gruppo)
{
    const regole::Verifica v = regole::calcolaVerifica(gruppo);
    u.letterale("],\n \"verifica\": {\"numProfili\": ");
    u.intero(v.numProfili);
    u.letterale(", \"medie\": ");
    numeri(u, v.medie, cVelmora::numAree);
    u.letterale(", \"scansioni\": ");
    numeri(u, v.scansioni, cVelmora::numScansioni);
    u.letterale(", \"chiaviStatisticaAree\": ");
    chiavi(u, v.chiaviAree);
    u.letterale(", \"chiaviStatisticaScansioni\": ");
    chiavi(u, v.chiaviScansioni);
    u.letterale("}}\n");
}

void inizioCsv(Uscita &u)
{
    // The campi by name, as a teacher reads them; fixed here, so the columns stay the same
    // whatever the catalogue calls them on screen.
    static const char *const aree[cVelmora::numAree] = {"Il sé e l'altro", "Il corpo e il movimento",
                                                         "I discorsi e le parole", "La conoscenza del mondo",
                                                         "Immagini, suoni, colori", "Prerequisiti"};
    u.letterale("\xEF\xBB\xBF" "File;Cognome;Nome;Data;Anni;Mesi");
    for (const char *campo : {"Media - ", "Totale - "}) {
        for (const char *area : aree) {
            u.byte(';');
            u.csvCampo(QString::fromUtf8(campo) + QString::fromUtf8(area));
        }
    }
    // Last, so that the columns before them stay where spreadsheets made earlier expect them.
    u.letterale(";Data di nascita;Et\xC3\xA0 reale\r\n");
}

void profiloCsv(Uscita &u, QByteArrayView nome, const cVelmora &p)
{
    u.csvNome(nome);
    u.byte(';');
    u.csvCampo(p.soggetto.cognome);
    u.byte(';');
    u.csvCampo(p.soggetto.nome);
    u.byte(';');
    u.data(p.data);
    u.byte(';');
    u.intero(p.soggetto.anni);
    u.byte(';');
    u.intero(p.soggetto.mesi);
    for (const cArea &a : p.aree) {
        u.byte(';');
        u.intero(a.media);
    }
    for (const cArea &a : p.aree) {
        u.byte(';');
        u.intero(a.totale);
    }
    // Anni and Mesi are the age the rules used; with a date of birth, the real one too.
    u.byte(';');
    if (p.soggetto.nascita.isValid()) {
        u.data(p.soggetto.nascita);
        u.byte(';');
        u.csvCampo(eta::testo(eta::reale(p.soggetto.nascita, p.data)));
    } else {
        u.byte(';');
    }
    u.letterale("\r\n");
}

void testo(Uscita &u, const cVelmora &gruppo, const QString &percorsoProfili, const QString &percorsoCatalogo)
{
    const regole::Verifica v = regole::calcolaVerifica(gruppo);
    const IniSection catalogo = IniFile(percorsoCatalogo).readSection(u"frmMain");
    const IniFile profili(percorsoProfili);
    const auto frasi = [&](const QString &sezione, const QStringList &chiavi) {
        for (const QString &chiave : chiavi) {
            const QString t = profili.readString(sezione, chiave);
            u.letterale("  ");
            if (t.isEmpty()) {
                u.byte('[');
                u.utf8(chiave);
                u.byte(']');
            } else {
                u.utf8(t);
            }
            u.byte('\n');
        }
    };

    u.letterale("VERIFICA DEGLI OBIETTIVI DIDATTICI\nProfili esaminati: ");
    u.intero(v.numProfili);
    u.letterale("\n\nMedia delle aree\n");
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const QString nome = catalogo.value(QStringLiteral("lblArea%1").arg(k + 1));
        u.letterale("  ");
        if (nome.isEmpty()) {
            u.letterale("Area ");
            u.intero(k + 1);
        } else {
            u.utf8(nome);
        }
        u.latin1(nome.endsWith(u':') ? " " : ": ");
        u.intero(v.medie[k]);
        u.byte('\n');
    }
    u.letterale("\nNumero di punteggi per fascia\n");
    for (int b = 0; b < cVelmora::numScansioni; ++b) {
        // The band labels right-aligned in five places: "    0", "  1-5", "26-30".
        const QString etichetta = regole::etichettaScansione(b);
        u.letterale("  ");
        for (qsizetype i = etichetta.size(); i < 5; ++i)
            u.byte(' ');
        u.utf8(etichetta);
        u.letterale(": ");
        u.intero(v.scansioni[b]);
        u.byte('\n');
    }
    u.letterale("\nStatistica delle aree\n");
    frasi(QStringLiteral("statistica aree"), v.chiaviAree);
    u.letterale("\nStatistica dei valori per fascia\n");
    frasi(QStringLiteral("statistica scansioni"), v.chiaviScansioni);
}
} // namespace report
