#include "cartelle.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cartelle {

namespace {

QString chiave(Lista lista)
{
    return lista == Salva ? QStringLiteral("salva") : QStringLiteral("carica");
}

const QString sezione = QStringLiteral("cartelle");

} // namespace

QString percorsoImpostazioni()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/Velmora/velmora.ini");
}

Impostazioni impostazioni()
{
    return Impostazioni(percorsoImpostazioni());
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
    return impostazioni().valore(sezione, chiave(lista));
}

void ricorda(Lista lista, const QString &cartella)
{
    // A folder not remembered costs the teacher one click next time: nothing to report.
    impostazioni().imposta(sezione, chiave(lista), cartella);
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
