#include "classe.h"

#include "confronto.h"

namespace classe {

QString nomeAnonimo(int numero)
{
    return QStringLiteral("Bambino %1").arg(numero + 1);
}

QByteArray anonimizza(cVelmora &profilo, int numero)
{
    const QString nome = nomeAnonimo(numero);
    // One name in one column: the surname's, as a list of children is read by surname.
    profilo.soggetto.cognome = nome;
    profilo.soggetto.nome.clear();
    return nome.toUtf8();
}

int Riga::sommaCampi() const
{
    int somma = 0;
    for (int k = 0; k < cVelmora::numAreeValutate; ++k)
        somma += medie[k];
    return somma;
}

eta::Eta Riga::etaReale() const
{
    return nascita.isValid() ? eta::reale(nascita, data) : eta::Eta{anni, mesi};
}

void Elenco::azzera()
{
    lista.clear();
    numeri = NumeriBambini();
    conteggi.clear();
}

void Elenco::aggiungi(const QByteArray &percorso, const cVelmora &profilo)
{
    Riga r;
    r.cognome = profilo.soggetto.cognome;
    r.nome = profilo.soggetto.nome;
    r.percorso = percorso;
    r.data = profilo.data;
    r.anni = profilo.soggetto.anni;
    r.mesi = profilo.soggetto.mesi;
    r.nascita = profilo.soggetto.nascita;
    for (int k = 0; k < cVelmora::numAree; ++k) {
        r.medie[k] = profilo.aree[k].media;
        r.totali[k] = profilo.aree[k].totale;
    }
    lista.append(std::move(r));
}

void Elenco::numera()
{
    numeri = NumeriBambini();
    conteggi.clear();
    cSoggetto soggetto;
    for (Riga &r : lista) {
        soggetto.cognome = r.cognome;
        soggetto.nome = r.nome;
        r.bambino = numeri.numero(soggetto);
        if (r.bambino == conteggi.size())
            conteggi.append(0);
        ++conteggi[r.bambino];
    }
}

cVelmora record(const Riga &riga)
{
    cVelmora p;
    p.soggetto.cognome = riga.cognome;
    p.soggetto.nome = riga.nome;
    p.soggetto.anni = riga.anni;
    p.soggetto.mesi = riga.mesi;
    p.soggetto.nascita = riga.nascita;
    p.data = riga.data;
    for (int k = 0; k < cVelmora::numAree; ++k) {
        p.aree[k].media = riga.medie[k];
        p.aree[k].totale = riga.totali[k];
    }
    return p;
}

QString eta(qint16 anni, qint16 mesi, const QString &parolaAnni, const QString &parolaMesi,
            const QString &parolaAnno, const QString &parolaMese)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(anni)
        .arg(anni == 1 ? parolaAnno : parolaAnni)
        .arg(mesi)
        .arg(mesi == 1 ? parolaMese : parolaMesi);
}

QString eta(const Riga &riga, const eta::Parole &parole, const QString &parolaAnni, const QString &parolaMesi)
{
    if (riga.nascita.isValid())
        return eta::testo(riga.etaReale(), parole);
    return eta(riga.anni, riga.mesi, parolaAnni, parolaMesi, parole.anno, parole.mese);
}

} // namespace classe
