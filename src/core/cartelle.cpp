#include "cartelle.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace cartelle {

namespace {

const char *chiave(Lista lista)
{
    return lista == Salva ? "cartelle/salva" : "cartelle/carica";
}

} // namespace

QSettings impostazioni()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("velmora"));
}

QString nomeFile(QString parole)
{
    for (QChar &c : parole) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return parole;
}

QString iniziale(const QString &ricordata, const QString &lavoro, bool lavoroScrivibile, const QString &personale)
{
    if (!ricordata.isEmpty() && QFileInfo(ricordata).isDir())
        return ricordata;
    return lavoroScrivibile ? lavoro : personale;
}

QString personale()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Velmora"));
}

QString ricordata(Lista lista)
{
    return impostazioni().value(QLatin1String(chiave(lista))).toString();
}

void ricorda(Lista lista, const QString &cartella)
{
    QSettings s = impostazioni();
    s.setValue(QLatin1String(chiave(lista)), cartella);
}

QString perLista(Lista lista)
{
    const QString lavoro = QDir::currentPath();
    const QString scelta = iniziale(ricordata(lista), lavoro, QFileInfo(lavoro).isWritable(), personale());
    if (scelta == personale())
        QDir().mkpath(scelta);
    return scelta;
}

} // namespace cartelle
