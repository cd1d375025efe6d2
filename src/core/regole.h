#pragma once

#include <QString>
#include <QStringList>

class cVelmora;
class IniSection;

// The fixed rules that pick the texts of profili.ini. Every table has two columns: months of
// age 0 to 6, and 7 to 11. Keys are "p" followed by the code in decimal.
namespace regole {

extern const int soglieArea[7][2];
extern const int codiciArea[8];
extern const int fasceGenerale[8][2];
extern const int codiciGenerale[7][2];

// 0 for months up to 6, 1 for 7 and more.
int colonnaMesi(int mesi);

// Band 0 to 7 of an area total: the number of thresholds the total reaches.
int fasciaArea(int totale, int mesi);
// Key of section "area" for an area total.
QString chiaveArea(int totale, int mesi);

// Keys of section "generale" for the overall profile, in the order they are appended.
struct ChiaviGenerale
{
    QString apertura; // empty when the sum of the means falls in no band
    QStringList seguenti;
    QStringList tutte() const;
};
ChiaviGenerale chiaviGenerale(const int medie[6], int mesi);
// The same from a completed record: its six means and the child's months.
ChiaviGenerale chiaviGenerale(const cVelmora &profilo);
// The same keys as their codes, for writers of thousands of profiles that need no text.
struct CodiciGenerale
{
    bool apertura = false; // whether codici[0] is the opening's
    int numero = 0;
    int codici[5] = {};
};
CodiciGenerale codiciChiaviGenerale(const int medie[6], int mesi);
CodiciGenerale codiciChiaviGenerale(const cVelmora &profilo);
// The overall profile: the opening text (or nothing), then each further text after one blank.
QString componiProfilo(const ChiaviGenerale &chiavi, const IniSection &generale);

// Keys of "statistica aree" from the sums of the area means over N profiles.
QStringList chiaviStatisticaAree(const qint32 somme[6], qint32 numProfili);
// Keys of "statistica scansioni" from the seven band counts.
QStringList chiaviStatisticaScansioni(const qint32 scansioni[7]);

// Label of a score band on the band chart: "0", "1-5", ..., "26-30".
QString etichettaScansione(int banda);

// What the verification screen shows for the accumulated group (numProfili >= 1).
struct Verifica
{
    qint32 numProfili = 0;
    qint32 medie[6] = {};
    qint32 scansioni[7] = {};
    QStringList chiaviAree;
    QStringList chiaviScansioni;
};
Verifica calcolaVerifica(const cVelmora &gruppo);

} // namespace regole
