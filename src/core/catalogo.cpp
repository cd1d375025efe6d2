#include "catalogo.h"

#include <QDir>

namespace catalogo {

QString percorso()
{
    return QDir::current().filePath(QStringLiteral("prog.ini"));
}

IniSection leggiSezione(const QString &nomeForm)
{
    return IniFile(percorso()).readSection(nomeForm);
}

QString testo(const IniSection &sezione, const QString &chiave, const char *italiano)
{
    const QString text = sezione.value(chiave);
    return text.isEmpty() ? QString::fromUtf8(italiano) : text;
}

QString senzaDuePunti(const QString &didascalia)
{
    const QString text = didascalia.trimmed();
    return text.endsWith(u':') ? text.chopped(1).trimmed() : text;
}

QString motivoScrittura(safewrite::Error errore)
{
    struct Motivo {
        safewrite::Error errore;
        const char *chiave;
        const char *italiano;
    };
    static constexpr Motivo motivi[] = {
        {safewrite::Error::DiskFull, "errDiscoPieno", "il disco è pieno"},
        {safewrite::Error::NoPermission, "errPermesso", "non si ha il permesso di scrivere in questa cartella"},
        {safewrite::Error::NameTooLong, "errNomeLungo", "il nome del file è troppo lungo"},
        {safewrite::Error::NoFolder, "errCartella", "la cartella non esiste"},
        {safewrite::Error::Exists, "errEsiste", "esiste già un file con questo nome"},
        {safewrite::Error::NotRegular, "errNonFile", "il nome indica qualcosa che non è un file"},
    };
    const IniSection sezione = leggiSezione(QStringLiteral("frmMain"));
    for (const Motivo &m : motivi) {
        if (m.errore == errore)
            return testo(sezione, QLatin1String(m.chiave), m.italiano);
    }
    return testo(sezione, QStringLiteral("errScrittura"), "errore del disco");
}

} // namespace catalogo
