// Writes the sample class shipped with the program: twenty fictional children of three years and
// 0 to 11 months at a spread of levels, saved with the program's own profile writer and
// profile texts, so a new user can try the statistics at once.
//   make-esempi PROFILI_INI OUTPUT_DIR
#include "inifile.h"
#include "record.h"
#include "regole.h"

#include <QCoreApplication>
#include <QDir>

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

// Scores around the child's level, with strengths and weaknesses that differ by area.
int punteggio(int bambino, int area, int voce, int livello)
{
    const int scarto = ((bambino * 7 + area * 11 + voce * 5) % 13) - 6;
    const int tendenza = ((bambino + area * 3) % 5) - 2;
    return qBound(0, livello + scarto + 2 * tendenza, 30);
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
        cVelmora r;
        const QString nome = QString::fromUtf8(b.nome);
        const QString cognome = QString::fromUtf8(b.cognome);
        r.soggetto.impostaSoggetto(cognome, nome);
        r.soggetto.impostaEta(3, static_cast<qint16>(b.mesi));
        r.impostaData(QStringLiteral("%1-11-2026").arg(3 + n, 2, 10, QLatin1Char('0')));
        for (int k = 0; k < cVelmora::numAreeValutate; ++k) {
            QStringList valori;
            for (int i = 0; i < cArea::numVoci; ++i)
                valori.append(QString::number(punteggio(n, k, i, b.livello)));
            r.memorizzaValori(k, valori);
        }
        r.calcolaArea6();
        r.impostaProfilo(regole::componiProfilo(regole::chiaviGenerale(r), generale));
        // Named as the save screen proposes: given name, blank, surname.
        IniFile ini = IniFile::replacing(out.filePath(nome + u' ' + cognome + QStringLiteral(".sav")));
        r.salvaProfilo(ini);
        if (!ini.commit()) {
            std::fprintf(stderr, "%s\n", qPrintable(ini.errorString()));
            return 1;
        }
        ++n;
    }
    std::printf("%d profili scritti in %s\n", n, qPrintable(out.absolutePath()));
    return 0;
}
