// Writes the sample class shipped with the program: twenty fictional children of three years and
// 0 to 11 months, observed in November of their first year at school, and five of them observed
// again in February, saved with the program's own profile writer and profile texts, so a new
// user can try the statistics and the comparison of a child across the year at once.
//   make-esempi PROFILI_INI OUTPUT_DIR
#include "inifile.h"
#include "record.h"
#include "regole.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdio>

namespace {

struct Bambino
{
    const char *nome;
    const char *cognome;
    int mesi;
    int livello; // the child's usual score, 3 to 27
};

// Surnames are words of a nursery garden: nobody is meant.
const Bambino classe[] = {
    {"Giulia", "Girasole", 2, 14},   {"Matteo", "Arcobaleno", 9, 21}, {"Sofia", "Coccinella", 5, 17},
    {"Leonardo", "Farfalla", 11, 24}, {"Aurora", "Lucciola", 0, 8},   {"Tommaso", "Margherita", 7, 12},
    {"Alice", "Papavero", 4, 19},     {"Francesco", "Tulipano", 10, 16}, {"Ginevra", "Mirtillo", 1, 5},
    {"Riccardo", "Castagna", 8, 26},  {"Emma", "Pettirosso", 6, 15},  {"Lorenzo", "Nuvola", 3, 10},
    {"Beatrice", "Melograno", 11, 20}, {"Edoardo", "Ciliegia", 2, 13}, {"Vittoria", "Lavanda", 9, 23},
    {"Nicolò", "Scoiattolo", 5, 9},   {"Chiara", "Glicine", 7, 18},   {"Samuele", "Ranocchio", 0, 11},
    {"Zoë", "Fragola", 4, 22},        {"Łukasz", "Pinolo", 10, 16},
};

// How a class of three-year-olds usually stands two months after starting school: at ease with
// movement and with the adults and routines, while words, counting and the expressive
// techniques (drama, rhythm, looking at pictures) are only beginning.
const int scartoArea[cVelmora::numAreeValutate] = {4, 6, -3, 2, -5};

// How much easier (+) or harder (-) each item is at this age, in the order of the area files.
const int facilita[cVelmora::numAreeValutate][cArea::numVoci] = {
    {0, 4, 3, -1, -2, -4, 0, -4, 1, -2, 3, 2},   // answering to one's name is easy, sharing is hard
    {4, 2, 0, 1, -1, -3, -2, 1, -4, -2, 2, 2},   // running is easy, following a drawn path is hard
    {3, 1, 2, 2, -3, -2, 0, -3, -1, 0, 0, 1},    // asking for needs is easy, telling a story is hard
    {0, 1, -1, 2, 1, -2, 3, -2, 2, -1, 1, -4},   // in and out is easy, asking why is rare yet
    {3, 2, -3, 0, 2, 1, -2, 0, 2, -3, 3, -5},    // finger paint is easy, playing a part is hard
};

// Three months on, the areas that were only beginning have grown the most.
const int progressoArea[cVelmora::numAreeValutate] = {1, 0, 3, 1, 3};

// The children observed again in February (indexes into classe) and the day of that month.
const struct
{
    int bambino;
    int giorno;
} secondaOsservazione[] = {{0, 2}, {2, 3}, {4, 4}, {11, 5}, {13, 6}};

// A fixed pseudo-random number from -r to r, so the class comes out the same every time.
int scarto(std::uint32_t seme, int r)
{
    seme ^= seme >> 16;
    seme *= 0x7feb352dU;
    seme ^= seme >> 15;
    seme *= 0x846ca68bU;
    seme ^= seme >> 16;
    return int(seme % std::uint32_t(2 * r + 1)) - r;
}

int punteggio(int bambino, int area, int voce, int livello)
{
    // Each child has areas of their own that go better or worse than their usual level.
    const int inclinazione = scarto(std::uint32_t(1000 + bambino * 10 + area), 3);
    const int caso = scarto(std::uint32_t(bambino * 1000 + area * 100 + voce), 3);
    return qBound(0, livello + scartoArea[area] + facilita[area][voce] + inclinazione + caso, 30);
}

// February's score: November's plus the area's growth, give or take what a morning brings.
int punteggioFebbraio(int bambino, int area, int voce, int livello)
{
    const int caso = scarto(std::uint32_t(50000 + bambino * 1000 + area * 100 + voce), 2);
    return qBound(0, punteggio(bambino, area, voce, livello) + progressoArea[area] + caso, 30);
}

using Punteggio = int (*)(int bambino, int area, int voce, int livello);

// Writes one assessment under the name given, as the save screen does.
bool scrivi(const QString &percorso, const Bambino &b, int indice, int mesi, const QString &data, Punteggio punti,
            const IniSection &generale)
{
    cVelmora r;
    r.soggetto.impostaSoggetto(QString::fromUtf8(b.cognome), QString::fromUtf8(b.nome));
    r.soggetto.impostaEta(3, static_cast<qint16>(mesi));
    r.impostaData(data);
    for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
        QStringList valori;
        for (int i = 0; i < cArea::numVoci; ++i)
            valori.append(QString::number(punti(indice, k, i, b.livello)));
        r.memorizzaValori(k, valori);
    }
    r.calcolaArea6();
    r.impostaProfilo(regole::componiProfilo(regole::chiaviGenerale(r), generale));
    IniFile ini = IniFile::replacing(percorso);
    r.salvaProfilo(ini);
    if (!ini.commit()) {
        std::fprintf(stderr, "%s\n", qPrintable(ini.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: make-esempi PROFILI_INI CARTELLA\n");
        return 2;
    }
    const IniSection generale = IniFile(QString::fromLocal8Bit(argv[1])).readSection(u"generale");
    const QDir out(QString::fromLocal8Bit(argv[2]));
    int n = 0;
    for (const Bambino &b : classe) {
        // Named as the save screen proposes: given name, blank, surname.
        const QString nome = QString::fromUtf8(b.nome) + u' ' + QString::fromUtf8(b.cognome);
        const QString data = QStringLiteral("%1-11-2026").arg(3 + n, 2, 10, QLatin1Char('0'));
        if (!scrivi(out.filePath(nome + QStringLiteral(".sav")), b, n, b.mesi, data, punteggio, generale))
            return 1;
        ++n;
    }
    for (const auto &s : secondaOsservazione) {
        const Bambino &b = classe[s.bambino];
        // Named as "Salva accanto" names a later assessment of a child: the date after the name.
        const QString data = QStringLiteral("%1-02-2027").arg(s.giorno, 2, 10, QLatin1Char('0'));
        const QString nome = QString::fromUtf8(b.nome) + u' ' + QString::fromUtf8(b.cognome) + u' ' + data;
        if (!scrivi(out.filePath(nome + QStringLiteral(".sav")), b, s.bambino, b.mesi + 3, data, punteggioFebbraio,
                    generale))
            return 1;
        ++n;
    }
    std::printf("%d profili scritti in %s\n", n, qPrintable(out.absolutePath()));
    return 0;
}
