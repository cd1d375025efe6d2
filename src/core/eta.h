#pragma once

#include <QDate>
#include <QString>

// A child's real age from the date of birth, and how the three-year rules take it: the rules'
// texts and thresholds are written for 3 years 0 to 11 months, so a younger or older child of the
// section is assessed with the nearest age of that grid.
namespace eta {

struct Eta
{
    int anni = 0;
    int mesi = 0; // 0 to 11

    int inMesi() const { return anni * 12 + mesi; }
    bool operator==(const Eta &o) const { return anni == o.anni && mesi == o.mesi; }
};

// The ages the program admits with a date of birth: from 2 years 0 months to 4 years 11 months.
inline constexpr Eta minima{2, 0};
inline constexpr Eta massima{4, 11};
// The years the rules are written for.
inline constexpr int anniRegole = 3;

// Whole years and months from nascita to al. A month is complete on the same day of a later
// month, or on the last day of a month that has no such day (born on 31 January, one month on
// 28 February; born on 29 February, one year on 28 February). Invalid (-1, -1) when al comes
// before nascita or either date is not valid.
Eta reale(const QDate &nascita, const QDate &al);

bool ammessa(const Eta &e);

// The months of the three-year grid the rules use for e: e's months at 3 years, 0 below 3 years,
// 11 from 4 years on.
int mesiRegole(const Eta &e);

// The words of an age, so a catalogue can give its own.
struct Parole
{
    QString anno = QStringLiteral("anno");
    QString anni = QStringLiteral("anni");
    QString mese = QStringLiteral("mese");
    QString mesi = QStringLiteral("mesi");
    QString e = QStringLiteral("e");
};

// "3 anni e 1 mese", "2 anni e 11 mesi", "4 anni", "1 anno e 2 mesi", "5 mesi".
QString testo(int anni, int mesi, const Parole &parole = Parole());
inline QString testo(const Eta &e, const Parole &parole = Parole())
{
    return testo(e.anni, e.mesi, parole);
}

} // namespace eta
