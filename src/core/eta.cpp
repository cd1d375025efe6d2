#include "eta.h"

namespace eta {

Eta reale(const QDate &nascita, const QDate &al)
{
    if (!nascita.isValid() || !al.isValid() || al < nascita)
        return {-1, -1};
    int mesi = (al.year() - nascita.year()) * 12 + (al.month() - nascita.month());
    // The month under way is not complete before its day comes, unless al is the last day of a
    // month too short to have that day.
    const bool ultimoGiorno = al.day() == al.daysInMonth();
    if (al.day() < nascita.day() && !ultimoGiorno)
        --mesi;
    return {mesi / 12, mesi % 12};
}

bool ammessa(const Eta &e)
{
    return e.mesi >= 0 && e.inMesi() >= minima.inMesi() && e.inMesi() <= massima.inMesi();
}

int mesiRegole(const Eta &e)
{
    if (e.anni < anniRegole)
        return 0;
    if (e.anni > anniRegole)
        return 11;
    return e.mesi;
}

QString testo(int anni, int mesi, const Parole &parole)
{
    const QString a = QString::number(anni) + u' ' + (anni == 1 ? parole.anno : parole.anni);
    const QString m = QString::number(mesi) + u' ' + (mesi == 1 ? parole.mese : parole.mesi);
    if (mesi == 0)
        return a;
    if (anni == 0)
        return m;
    return a + u' ' + parole.e + u' ' + m;
}

} // namespace eta
