#include "record.h"

#include "bytevectors.h"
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

void cVelmora::accumulaStatistiche()
{
    ++numProfili;
    for (int k = 0; k < numAree; ++k)
        sommaAree[k] += aree[k].media;
    // Area 6 copies items of areas 2 and 3, so only the scored areas are counted: their 60 scores
    // side by side, the rest of four runs of sixteen past every band (0xFF).
    using namespace bytevectors;
    constexpr int runs = 4;
    static_assert(numAreeValutate * cArea::numVoci <= runs * lanes, "the scores fit the runs");
    unsigned char valori[runs * lanes];
    std::memset(valori, 0xFF, sizeof valori);
    for (int k = 0; k < numAreeValutate; ++k)
        std::memcpy(valori + k * cArea::numVoci, aree[k].valori, cArea::numVoci);
    Bytes16 run[runs];
    for (int i = 0; i < runs; ++i)
        run[i] = load(valori + i * lanes);
    // A score is in the first band whose top (0, 5, ..., 30) it does not pass (scansioneDi): so
    // each band holds the scores up to its top less those up to the top before. The scores up to
    // a top are counted sixteen lanes at a time: a lane's comparison is 0xFF, minus one as a byte,
    // so the sum of four runs is minus the lane's count; the lanes' counts then add up in the top
    // byte of a multiplication, eight at a time.
    int primaDi = 0;
    for (int b = 0; b < numScansioni; ++b) {
        const quint8 cima = static_cast<quint8>(5 * b);
        Bytes16 meno = Bytes16(run[0] <= cima);
        for (int i = 1; i < runs; ++i)
            meno += Bytes16(run[i] <= cima);
        const Bytes16 conteggi = 0 - meno;
        quint64 meta[2];
        std::memcpy(meta, &conteggi, sizeof meta);
        const quint64 uni = 0x0101010101010101ULL;
        const int finoA = int((meta[0] * uni) >> 56) + int((meta[1] * uni) >> 56);
        scansioni[b] += finoA - primaDi;
        primaDi = finoA;
    }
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
