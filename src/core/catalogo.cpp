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

} // namespace catalogo
