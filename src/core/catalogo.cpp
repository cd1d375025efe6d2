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

} // namespace catalogo
