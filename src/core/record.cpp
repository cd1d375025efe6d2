#include "record.h"

#include "inifile.h"
#include "note.h"
#include "profilefields.h"

QString cArea::codificaValori() const
{
    QString codice(numVoci, Qt::Uninitialized);
    for (int i = 0; i < numVoci; ++i)
        codice[i] = QChar(static_cast<quint8>(65 + valori[i]));
    return codice;
}

void cSoggetto::impostaSoggetto(const QString &cognome, const QString &nome)
{
    this->cognome = cognome;
    this->nome = nome;
}

void cSoggetto::leggiSoggetto(QString &cognome, QString &nome) const
{
    cognome = this->cognome;
    nome = this->nome;
}

void cSoggetto::impostaEta(qint16 anni, qint16 mesi)
{
    this->anni = anni;
    this->mesi = mesi;
}

void cSoggetto::leggiEta(qint16 &anni, qint16 &mesi) const
{
    anni = this->anni;
    mesi = this->mesi;
}

QString cVelmora::nomeCompleto() const
{
    return soggetto.cognome + u' ' + soggetto.nome;
}

QString cVelmora::dataOggi()
{
    data = QDate::currentDate();
    return dataTesto();
}

QString cVelmora::dataTesto() const
{
    return data.toString(QLatin1String(formatoData));
}

bool cVelmora::impostaData(const QString &testo)
{
    // Blank positions left by the date field make it invalid.
    return profilefields::date(inisyntax::span(testo), data);
}

bool cVelmora::leggiData(const QString &testo, QDate &data)
{
    return profilefields::date(inisyntax::span(testo), data);
}

bool cVelmora::dataFuoriLimiti(const QString &testo)
{
    QDate d;
    return profilefields::readDate(inisyntax::span(testo), d) == profilefields::DateReading::OutOfRange;
}

void cVelmora::memorizzaValori(int area, const QStringList &testi)
{
    cArea &a = aree[area];
    for (int i = 0; i < cArea::numVoci; ++i)
        a.valori[i] = static_cast<quint8>(testi.value(i).toInt() & 0xFF);
    a.calcolaTotale();
    a.calcolaMedia();
}

void cVelmora::impostaProfilo(const QString &testo)
{
    profilo = testo;
}

cVelmora::Origine cVelmora::origineArea6(int i)
{
    // Area 6 (prerequisites drawn from areas 2 and 3): {area, item} counted from 1. Repeated
    // items weigh more in its total and mean.
    static constexpr Origine origine[cArea::numVoci] = {
        {2, 2}, {2, 3}, {2, 6}, {2, 7}, {2, 9}, {2, 9}, {3, 6}, {3, 6}, {3, 6}, {3, 7}, {3, 11}, {3, 12},
    };
    return origine[i];
}

void cVelmora::calcolaArea6()
{
    cArea &area6 = aree[5];
    for (int i = 0; i < cArea::numVoci; ++i) {
        const Origine o = origineArea6(i);
        area6.valori[i] = aree[o.area - 1].valori[o.voce - 1];
    }
    area6.calcolaTotale();
    area6.calcolaMedia();
}

void cVelmora::azzeraStatistiche()
{
    numProfili = 0;
    for (qint32 &s : sommaAree)
        s = 0;
    for (qint32 &b : scansioni)
        b = 0;
}

namespace {

// The band of every value a score can hold, numScansioni for those in none: a group of
// thousands of profiles counts 60 scores each.
struct TabellaBande
{
    quint8 banda[256] = {};
    constexpr TabellaBande()
    {
        for (int v = 0; v < 256; ++v) {
            const int b = scansioneDi(v);
            banda[v] = static_cast<quint8>(b >= 0 ? b : cVelmora::numScansioni);
        }
    }
};
constexpr TabellaBande tabellaBande;

} // namespace

void cVelmora::accumulaStatistiche()
{
    ++numProfili;
    for (int k = 0; k < numAree; ++k)
        sommaAree[k] += aree[k].media;
    // Area 6 copies items of areas 2 and 3, so only the scored areas are counted.
    qint32 conteggi[numScansioni + 1] = {};
    for (int k = 0; k < numAreeValutate; ++k) {
        for (quint8 v : aree[k].valori)
            ++conteggi[tabellaBande.banda[v]];
    }
    for (int b = 0; b < numScansioni; ++b)
        scansioni[b] += conteggi[b];
}

void cVelmora::salvaProfilo(IniFile &ini) const
{
    const QString sezione = nomeCompleto();
    ini.writeString(sezione, QStringLiteral("cognome"), soggetto.cognome);
    ini.writeString(sezione, QStringLiteral("nome"), soggetto.nome);
    ini.writeString(sezione, QStringLiteral("data"), dataTesto());
    ini.writeInteger(sezione, QStringLiteral("anni"), soggetto.anni);
    ini.writeInteger(sezione, QStringLiteral("mesi"), soggetto.mesi);
    for (int k = 0; k < numAree; ++k)
        ini.writeString(sezione, QStringLiteral("Area%1").arg(k + 1), aree[k].codificaValori());
    ini.writeString(sezione, QStringLiteral("profilo"), profilo);
    if (soggetto.nascita.isValid())
        ini.writeString(sezione, QStringLiteral("nascita"), soggetto.nascita.toString(QLatin1String(formatoData)));
    // After the profile's own section, which is all that readers of the older files look at.
    for (int k = 0; k < numAreeValutate; ++k) {
        const QString testo = note::scritta(aree[k].note);
        if (!testo.isEmpty())
            ini.writeString(QStringLiteral("Area%1").arg(k + 1), QString::fromUtf16(profilefields::noteKey), testo);
    }
}

bool cVelmora::caricaProfilo(const IniFile *ini)
{
    if (!ini)
        return false;
    const QStringList sezioni = ini->sectionNames();
    if (sezioni.isEmpty())
        return false;
    const IniSection valori = ini->readSection(sezioni.first());

    using namespace profilefields;
    QString testi[NumFields];
    Fields<char16_t> campi;
    for (int f = 0; f < NumFields; ++f) {
        testi[f] = valori.value(keyNames[f]);
        campi.value[f] = inisyntax::span(testi[f]);
    }
    QString note[numAreeValutate];
    for (int k = 0; k < numAreeValutate; ++k) {
        note[k] = ini->readString(QStringLiteral("Area%1").arg(k + 1), noteKey);
        campi.note[k] = inisyntax::span(note[k]);
    }
    return apply(campi, *this) == Reading::Valid;
}
