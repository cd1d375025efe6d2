#include "comando.h"

#include "classe.h"
#include "content.h"
#include "elenco.h"
#include "formati.h"
#include "nomeinerrore.h"
#include "profilereader.h"

namespace report {

namespace {

const char *const usageLine = "uso: velmora-report [--json | --csv] [--anonimo] [--files-from ELENCO [-0]] [--] [FILE...]\n"
                              "     velmora-report --version | --help\n"
                              "ELENCO: un nome di file per riga, o separati da NUL con -0; - per lo standard input\n";
// Only --help explains the options at length; a wrong command line gets the lines above.
const char *const helpLines =
    "--anonimo: cognome e file di ogni bambino diventano \"Bambino 1\", \"Bambino 2\"..., il nome resta vuoto\n"
    "     nell'ordine di lettura; i profili dello stesso bambino (cognome e nome uguali, senza\n"
    "     badare a maiuscole e spazi ai lati) hanno lo stesso numero, quello della prima volta\n";

} // namespace

Gruppo caricaGruppo(const QStringList &files)
{
    Gruppo gruppo;
    gruppo.accumulatori.azzeraStatistiche();
    LettoreProfili lettore;
    for (const QString &file : files) {
        if (lettore.carica(file, gruppo.accumulatori) == LettoreProfili::Valido)
            gruppo.accumulatori.accumulaStatistiche();
        else
            gruppo.rifiutati.append(file);
    }
    return gruppo;
}

namespace {

const char *motivo(LettoreProfili::Esito esito)
{
    switch (esito) {
    case LettoreProfili::Valido: break;
    case LettoreProfili::NonValido: return "profilo non valido";
    case LettoreProfili::Mancante: return "file inesistente";
    case LettoreProfili::NonRegolare: return "non \xC3\xA8 un file regolare";
    case LettoreProfili::Permesso: return "lettura non permessa";
    case LettoreProfili::TroppoGrande: return "file troppo grande";
    case LettoreProfili::ErroreLettura: return "errore di lettura";
    case LettoreProfili::DataFuoriLimiti: return "data fuori dai limiti (dal 1900 al 2100)";
    }
    return "";
}

void riga(QIODevice &err, const QString &testo, const QString &nome = QString())
{
    QByteArray r = QByteArrayLiteral("velmora-report: ");
    r += testo.toUtf8();
    if (!nome.isNull()) {
        r += ": ";
        r += nome.toUtf8();
    }
    r += '\n';
    err.write(r);
}

void riga(QIODevice &err, const char *testo, const QString &nome = QString())
{
    riga(err, QString::fromUtf8(testo), nome);
}

struct Sorgente
{
    QByteArray valore;
    bool elenco; // a list file rather than a profile
};

} // namespace

int esegui(const QList<QByteArray> &argomenti, const QString &appDir, Destinazione &out, QIODevice &err)
{
    enum class Formato { Testo, Json, Csv } formato = Formato::Testo;
    QList<Sorgente> sorgenti;
    char separatore = '\n';
    bool opzioniFinite = false;
    bool anonimo = false;
    const auto soloRiga = [&out, &err](const char *testo) {
        Uscita u(out, 4096);
        u.latin1(testo);
        if (u.chiudi())
            return 0;
        riga(err, "impossibile scrivere", u.descrizioneErrore());
        return 1;
    };
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QByteArray &a = argomenti.at(i);
        if (opzioniFinite || !a.startsWith('-') || a == "-") {
            sorgenti.append({a, false});
        } else if (a == "--") {
            opzioniFinite = true;
        } else if (a == "--help" || a == "-h") {
            return soloRiga((QByteArray(usageLine) + helpLines).constData());
        } else if (a == "--version") {
            return soloRiga("velmora-report " VELMORA_VERSION "\n");
        } else if ((a == "--json" || a == "--csv") && formato == Formato::Testo) {
            formato = a == "--json" ? Formato::Json : Formato::Csv;
        } else if (a == "--anonimo") {
            anonimo = true;
        } else if (a == "-0" || a == "--null") {
            separatore = '\0';
        } else if (a == "--files-from" && i + 1 < argomenti.size()) {
            sorgenti.append({argomenti.at(++i), true});
        } else if (a.startsWith("--files-from=")) {
            sorgenti.append({a.mid(13), true});
        } else {
            err.write(usageLine);
            return 2;
        }
    }
    if (sorgenti.isEmpty()) {
        err.write(usageLine);
        return 2;
    }

    Uscita u(out);
    cVelmora gruppo;
    gruppo.azzeraStatistiche();
    LettoreProfili lettore;
    lettore.tieniCartelle(true);
    qint64 nomi = 0;
    qint64 scritti = 0;
    bool rifiuti = false;
    // One key per child, not per profile: the report still streams.
    classe::NumeriBambini numeri;
    QByteArray pseudonimo;
    const auto rifiuta = [&](const QString &testo, const QString &nome) {
        // The first refusal stops the report: what is held is dropped, and what already went
        // out is taken back where the destination allows it.
        if (!rifiuti && !u.annulla())
            riga(err, "il rapporto gi\xC3\xA0 scritto resta incompleto");
        rifiuti = true;
        riga(err, testo, nome);
    };
    const auto leggiProfilo = [&](const QByteArray &nome) {
        ++nomi;
        const LettoreProfili::Esito esito = lettore.carica(nome, gruppo);
        if (esito != LettoreProfili::Valido) {
            rifiuta(QString::fromUtf8(motivo(esito)), nomeInErrore(nome));
            return;
        }
        gruppo.accumulaStatistiche();
        if (rifiuti)
            return;
        QByteArrayView file = nome;
        // The text form names no child: nothing to replace there.
        if (anonimo && formato != Formato::Testo) {
            pseudonimo = classe::anonimizza(gruppo, numeri.numero(gruppo.soggetto));
            file = pseudonimo;
        }
        if (formato == Formato::Json)
            profiloJson(u, file, gruppo, scritti == 0);
        else if (formato == Formato::Csv)
            profiloCsv(u, file, gruppo);
        ++scritti;
    };

    if (formato == Formato::Json)
        inizioJson(u);
    else if (formato == Formato::Csv)
        inizioCsv(u);
    for (const Sorgente &s : sorgenti) {
        if (!s.elenco) {
            leggiProfilo(s.valore);
        } else {
            Elenco elenco(s.valore, separatore);
            QByteArray nome;
            for (bool avanti = true; avanti && !u.errore();) {
                switch (elenco.prossimo(nome)) {
                case Elenco::Nome: leggiProfilo(nome); break;
                case Elenco::ConNul:
                    // A NUL-separated list read as lines: the system would open the name up to
                    // its first NUL, another file than the one meant.
                    ++nomi;
                    rifiuta(QStringLiteral("il nome contiene un carattere NUL (un elenco separato da NUL "
                                           "si legge con -0)"),
                            nomeInErrore(nome, elenco.lunghezza() > nome.size()));
                    break;
                case Elenco::TroppoLungo:
                    ++nomi;
                    rifiuta(QStringLiteral("nome di file troppo lungo (%1 byte, al massimo %2)")
                                .arg(elenco.lunghezza())
                                .arg(LetturaElenco::nomeMassimo()),
                            nomeInErrore(nome, true));
                    break;
                case Elenco::ErroreLettura:
                    rifiuta(QStringLiteral("impossibile leggere l'elenco"),
                            (s.valore == "-" ? QStringLiteral("standard input") : nomeInErrore(s.valore))
                                + QStringLiteral(": ") + elenco.errore());
                    avanti = false;
                    break;
                case Elenco::Fine: avanti = false; break;
                }
            }
        }
        if (u.errore())
            break;
    }

    if (!u.errore() && !rifiuti) {
        if (nomi == 0) {
            err.write(usageLine);
            return 2;
        }
        switch (formato) {
        case Formato::Json: fineJson(u, gruppo); break;
        case Formato::Csv: break;
        case Formato::Testo:
            testo(u, gruppo, content::percorsoProfili(appDir), appDir + QStringLiteral("prog.ini"));
            break;
        }
        u.chiudi();
    }
    if (u.errore()) {
        // A regular file (a full disk) is cut back to where it was, as after a refusal.
        u.annulla();
        riga(err, "impossibile scrivere il rapporto", u.descrizioneErrore());
        return 1;
    }
    return rifiuti ? 1 : 0;
}

} // namespace report
