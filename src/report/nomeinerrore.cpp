#include "nomeinerrore.h"

#include "filereader.h"

namespace report {

namespace {

constexpr qsizetype mostrabili = 240;
constexpr qsizetype inizio = 160;
constexpr qsizetype fine = 60;

// Moves a cut off the middle of a surrogate pair.
qsizetype taglio(const QString &s, qsizetype i)
{
    return i > 0 && i < s.size() && s.at(i).isLowSurrogate() ? i - 1 : i;
}

void aggiungiEscape(QString &out, QStringView parte)
{
    static const char esadecimali[] = "0123456789abcdef";
    for (const QChar c : parte) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        case u'\0': out += QLatin1String("\\0"); continue;
        default: break;
        }
        // C0 and C1 controls, and the Unicode line and paragraph separators.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029) {
            out += QLatin1String(u < 0x100 ? "\\x" : "\\u");
            for (int shift = u < 0x100 ? 4 : 12; shift >= 0; shift -= 4)
                out += QLatin1Char(esadecimali[(u >> shift) & 0xF]);
            continue;
        }
        out += c;
    }
}

} // namespace

QString nomeInErrore(const QByteArray &nome, bool soloInizio)
{
    const QString testo = FileReader::displayPath(nome);
    QString out;
    if (soloInizio || testo.size() > mostrabili) {
        const qsizetype a = taglio(testo, qMin(testo.size(), soloInizio ? inizio + fine : inizio));
        aggiungiEscape(out, QStringView(testo).left(a));
        out += QChar(0x2026);
        if (!soloInizio)
            aggiungiEscape(out, QStringView(testo).mid(taglio(testo, testo.size() - fine)));
    } else {
        aggiungiEscape(out, testo);
    }
    return out;
}

} // namespace report
