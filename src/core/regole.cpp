#include "regole.h"

#include "inifile.h"
#include "record.h"

namespace regole {

const int soglieArea[7][2] = {
    {120, 140}, {160, 180}, {190, 210}, {210, 230}, {230, 240}, {280, 300}, {320, 330},
};

const int codiciArea[8] = {1, 2, 9, 8, 4, 5, 7, 6};

const int fasceGenerale[8][2] = {
    {-1, 30}, {30, 50}, {50, 70}, {70, 90}, {90, 110}, {110, 125}, {125, 140}, {150, 150},
};

const int codiciGenerale[7][2] = {
    {1, 6}, {8, 6}, {9, 9}, {4, 4}, {10, 10}, {5, 5}, {7, 7},
};

namespace {

QString chiave(int codice)
{
    return QStringLiteral("p%1").arg(codice);
}

} // namespace

int colonnaMesi(int mesi)
{
    return mesi <= 6 ? 0 : 1;
}

int fasciaArea(int totale, int mesi)
{
    const int c = colonnaMesi(mesi);
    int n = 0;
    while (n < 7 && totale >= soglieArea[n][c])
        ++n;
    return n;
}

QString chiaveArea(int totale, int mesi)
{
    return chiave(codiciArea[fasciaArea(totale, mesi)]);
}

QStringList ChiaviGenerale::tutte() const
{
    QStringList chiavi;
    if (!apertura.isEmpty())
        chiavi.append(apertura);
    chiavi += seguenti;
    return chiavi;
}

CodiciGenerale codiciChiaviGenerale(const int medie[6], int mesi)
{
    const int m2 = medie[1];
    const int m3 = medie[2];
    const int m4 = medie[3];
    const int m5 = medie[4];
    const int m6 = medie[5];
    const int s = medie[0] + m2 + m3 + m4 + m5;
    const int c = colonnaMesi(mesi);

    CodiciGenerale codici;
    const auto aggiungi = [&codici](int codice) { codici.codici[codici.numero++] = codice; };
    for (int b = 0; b < 7; ++b) {
        if (fasceGenerale[b][c] < s && s <= fasceGenerale[b + 1][c]) {
            codici.apertura = true;
            aggiungi(codiciGenerale[b][c]);
            break;
        }
    }
    // 1.5 x m4 < (m2 + m3) div 2, kept in integers.
    if (3 * m4 < 2 * ((m2 + m3) / 2))
        aggiungi(11);
    if (m2 + m3 < m5)
        aggiungi(3);
    if (2 * m6 < m4)
        aggiungi(2);
    if (m6 <= 10)
        aggiungi(15);
    else if (m6 <= 15)
        aggiungi(12);
    else if (m6 >= 20)
        aggiungi(14);
    else
        aggiungi(13);
    return codici;
}

CodiciGenerale codiciChiaviGenerale(const cVelmora &profilo)
{
    int medie[cVelmora::numAree];
    for (int k = 0; k < cVelmora::numAree; ++k)
        medie[k] = profilo.aree[k].media;
    return codiciChiaviGenerale(medie, profilo.soggetto.mesi);
}

namespace {

ChiaviGenerale chiaviDi(const CodiciGenerale &codici)
{
    ChiaviGenerale chiavi;
    for (int i = 0; i < codici.numero; ++i) {
        if (i == 0 && codici.apertura)
            chiavi.apertura = chiave(codici.codici[i]);
        else
            chiavi.seguenti.append(chiave(codici.codici[i]));
    }
    return chiavi;
}

} // namespace

ChiaviGenerale chiaviGenerale(const int medie[6], int mesi)
{
    return chiaviDi(codiciChiaviGenerale(medie, mesi));
}

ChiaviGenerale chiaviGenerale(const cVelmora &profilo)
{
    return chiaviDi(codiciChiaviGenerale(profilo));
}

QString componiProfilo(const ChiaviGenerale &chiavi, const IniSection &generale)
{
    QString testo = chiavi.apertura.isEmpty() ? QString() : generale.value(chiavi.apertura);
    for (const QString &k : chiavi.seguenti)
        testo += u' ' + generale.value(k);
    return testo;
}

QStringList chiaviStatisticaAree(const qint32 somme[6], qint32 numProfili)
{
    // Sums over a group stay far below 2^31 (30 x profiles), so 64 bits only guard the products.
    const qint64 s1 = somme[0];
    const qint64 s2 = somme[1];
    const qint64 s3 = somme[2];
    const qint64 s4 = somme[3];
    const qint64 s5 = somme[4];
    const qint64 t = numProfili > 0 ? (s1 + s2 + s3 + s4 + s5) / numProfili : 0;

    QStringList chiavi;
    if (t <= 75)
        chiavi.append(QStringLiteral("p1"));
    else if (t <= 90)
        chiavi.append(QStringLiteral("p2"));
    else
        chiavi.append(QStringLiteral("p3"));
    // The comparisons with 1.5 are exact: both sides doubled.
    if (3 * s3 < 2 * ((s1 + s2) / 2))
        chiavi.append(QStringLiteral("p4"));
    if (2 * (s3 + s4) < s1 + s2)
        chiavi.append(QStringLiteral("p5"));
    if (3 * s5 < 2 * ((s1 + s2 + s3 + s4) / 4))
        chiavi.append(QStringLiteral("p6"));
    return chiavi;
}

QStringList chiaviStatisticaScansioni(const qint32 scansioni[7])
{
    const qint64 b0 = scansioni[0];
    const qint64 b1 = scansioni[1];
    const qint64 b2 = scansioni[2];
    const qint64 b3 = scansioni[3];
    const qint64 b4 = scansioni[4];
    const qint64 b5 = scansioni[5];
    const qint64 b6 = scansioni[6];

    QStringList chiavi;
    if (b0 + b1 + b2 + b3 + b5 < b6)
        chiavi.append(QStringLiteral("p1"));
    if (b2 + b3 + b4 < b5 + b6)
        chiavi.append(QStringLiteral("p2"));
    if (b4 > b3 && b4 > b5)
        chiavi.append(QStringLiteral("p3"));
    if (b3 >= 20)
        chiavi.append(QStringLiteral("p4"));
    if (b1 + b2 + b3 > b4 + b5 + b6)
        chiavi.append(QStringLiteral("p5"));
    if (2 * (b3 + b4) > 3 * (b1 + b2 + b4 + b5 + b6))
        chiavi.append(QStringLiteral("p6"));
    if (b4 + b5 > b0 + b1 + b2 + b3)
        chiavi.append(QStringLiteral("p7"));
    return chiavi;
}

QString etichettaScansione(int banda)
{
    if (banda == 0)
        return QStringLiteral("0");
    return QStringLiteral("%1-%2").arg(5 * banda - 4).arg(5 * banda);
}

Verifica calcolaVerifica(const cVelmora &gruppo)
{
    Verifica v;
    v.numProfili = gruppo.numProfili;
    const qint32 n = gruppo.numProfili > 0 ? gruppo.numProfili : 1;
    for (int k = 0; k < cVelmora::numAree; ++k)
        v.medie[k] = gruppo.sommaAree[k] / n;
    for (int b = 0; b < cVelmora::numScansioni; ++b)
        v.scansioni[b] = gruppo.scansioni[b];
    v.chiaviAree = chiaviStatisticaAree(gruppo.sommaAree, gruppo.numProfili);
    v.chiaviScansioni = chiaviStatisticaScansioni(gruppo.scansioni);
    return v;
}

} // namespace regole
