#include "formati.h"

#include "eta.h"
#include "inifile.h"
#include "regole.h"

#include <QStringList>

#include <cstring>

namespace report {

namespace {

void chiave(Uscita &u, int codice)
{
    u.letterale("\"p");
    u.intero(codice);
    u.byte('"');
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

// ", 0" to ", 99": a score with the separator before it, copied four bytes at once.
struct TabellaPunteggi
{
    char testo[100][4] = {};
    quint8 lunghezza[100] = {};
    constexpr TabellaPunteggi()
    {
        for (int v = 0; v < 100; ++v) {
            testo[v][0] = ',';
            testo[v][1] = ' ';
            testo[v][2] = char(v < 10 ? '0' + v : '0' + v / 10);
            testo[v][3] = char('0' + v % 10);
            lunghezza[v] = v < 10 ? 3 : 4;
        }
    }
};
constexpr TabellaPunteggi tabellaPunteggi;

// The twelve scores of an area, 72 numbers a profile: written in one piece.
void punteggi(Uscita &u, const quint8 (&valori)[cArea::numVoci])
{
    // The first score's separator becomes the opening bracket.
    char testo[cArea::numVoci * 5 + 2];
    char *o = testo;
    for (quint8 v : valori) {
        if (v < 100) {
            std::memcpy(o, tabellaPunteggi.testo[v], 4);
            o += tabellaPunteggi.lunghezza[v];
        } else {
            o[0] = ',';
            o[1] = ' ';
            o[2] = char('0' + v / 100);
            o[3] = char('0' + v / 10 % 10);
            o[4] = char('0' + v % 10);
            o += 5;
        }
    }
    *o++ = ']';
    testo[1] = '[';
    u.bytes(testo + 1, o - testo - 1);
}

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
    u.letterale(", \"data\": \"");
    u.data(p.data);
    u.letterale("\", \"anni\": ");
    u.intero(p.soggetto.anni);
    u.letterale(", \"mesi\": ");
    u.intero(p.soggetto.mesi);
    // With a date of birth, the real age beside the age the rules used.
    if (p.soggetto.nascita.isValid()) {
        u.letterale(", \"nascita\": \"");
        u.data(p.soggetto.nascita);
        u.letterale("\", \"eta\": ");
        u.jsonTesto(eta::testo(eta::reale(p.soggetto.nascita, p.data)));
    }
    u.letterale(", \"aree\": [");
    for (int k = 0; k < cVelmora::numAree; ++k) {
        const cArea &a = p.aree[k];
        if (k > 0)
            u.letterale(", ");
        u.letterale("{\"valori\": ");
        punteggi(u, a.valori);
        u.letterale(", \"totale\": ");
        u.intero(a.totale);
        u.letterale(", \"media\": ");
        u.intero(a.media);
        u.byte('}');
    }
    u.letterale("], \"profilo\": ");
    u.jsonTesto(p.profilo);
    u.letterale(", \"chiaviAree\": [");
    for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
        if (k > 0)
            u.letterale(", ");
        chiave(u, regole::codiciArea[regole::fasciaArea(p.aree[k].totale, p.soggetto.mesi)]);
    }
    u.letterale("], \"chiaviGenerale\": [");
    const regole::CodiciGenerale generale = regole::codiciChiaviGenerale(p);
    for (int i = 0; i < generale.numero; ++i) {
        if (i > 0)
            u.letterale(", ");
        chiave(u, generale.codici[i]);
    }
    u.letterale("]}");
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
