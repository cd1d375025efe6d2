#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstring>

class IniFile;

// One area of an assessment: twelve item scores with their total and mean.
class cArea
{
public:
    static constexpr int numVoci = 12;

    quint8 valori[numVoci] = {};
    qint16 totale = 0;
    qint16 media = 0;
    // The teacher's observations on the area, plain text; empty when she wrote none.
    QString note;
    static constexpr int maxNote = 1000;

    qint16 calcolaTotale()
    {
        static_assert(numVoci == 12, "a word of eight bytes and one of four");
        // The twelve bytes as a word of eight and one of four, added two bytes to a 16-bit lane
        // (at most 4 x 255 in each), then the four lanes at once into the top one.
        quint64 primi = 0;
        quint64 ultimi = 0;
        std::memcpy(&primi, valori, 8);
        std::memcpy(&ultimi, valori + 8, 4);
        constexpr quint64 pari = 0x00FF00FF00FF00FFULL;
        const quint64 coppie = (primi & pari) + ((primi >> 8) & pari) + (ultimi & pari) + ((ultimi >> 8) & pari);
        totale = static_cast<qint16>((coppie * 0x0001000100010001ULL) >> 48);
        return totale;
    }
    qint16 calcolaMedia()
    {
        media = static_cast<qint16>(totale / numVoci);
        return media;
    }
    // Twelve characters, one per item: the character with code 65 + score ("A" is 0, "_" is 30).
    QString codificaValori() const;
};

// The child being assessed.
class cSoggetto
{
public:
    QString cognome;
    QString nome;
    qint16 anni = 0;
    qint16 mesi = 0;
    // Null when the teacher gave none. With it, anni and mesi are the age of the three-year grid
    // that the rules use (see eta::mesiRegole), and the real age is computed from it.
    QDate nascita;

    void impostaSoggetto(const QString &cognome, const QString &nome);
    void leggiSoggetto(QString &cognome, QString &nome) const;
    void impostaEta(qint16 anni, qint16 mesi);
    void leggiEta(qint16 &anni, qint16 &mesi) const;
};

// The assessment record: date, overall profile, six areas and the child, plus the
// accumulators of a group verification.
class cVelmora
{
public:
    static constexpr int numAree = 6;
    static constexpr int numAreeValutate = 5;
    static constexpr int numScansioni = 7;
    static constexpr const char *formatoData = "dd-MM-yyyy";

    QDate data;
    QString profilo;
    cArea aree[numAree];
    qint32 sommaAree[numAree] = {};
    qint32 scansioni[numScansioni] = {};
    qint32 numProfili = 0;
    cSoggetto soggetto;

    QString nomeCompleto() const;
    QString dataOggi();
    QString dataTesto() const;
    // False, data unchanged, for a text that is no date or a date before 1900 or after 2100.
    bool impostaData(const QString &testo);
    // A date written "dd-mm-yyyy" (also with "/"), from 1900 to 2100, as impostaData reads it.
    static bool leggiData(const QString &testo, QDate &data);
    // Whether the text is a date, but outside those years: the reason impostaData refused it.
    static bool dataFuoriLimiti(const QString &testo);
    void memorizzaValori(int area, const QStringList &testi);
    void impostaProfilo(const QString &testo);
    void calcolaArea6();
    // Where item i of area 6 comes from: {area, item}, both counted from 1.
    struct Origine
    {
        int area;
        int voce;
    };
    static Origine origineArea6(int i);
    void azzeraStatistiche();
    void accumulaStatistiche();

    // Writes the record as one profile section, then one section "Area1" ... "Area5" for each
    // area that has a note; the caller commits the file.
    void salvaProfilo(IniFile &ini) const;
    // Fills the record from the first section of a profile file; false for anything that is
    // not a valid profile. After false the record may hold part of the file.
    bool caricaProfilo(const IniFile *ini);
};

// The score band 0 to 6 of a score (0 | 1-5 | 6-10 | ... | 26-30); -1 above 30.
constexpr int scansioneDi(int valore)
{
    if (valore <= 0)
        return 0;
    return valore <= 30 ? (valore + 4) / 5 : -1;
}
