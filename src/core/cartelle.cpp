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

QString primaScrivibile(const QStringList &cartelle)
{
    for (const QString &cartella : cartelle) {
        const QFileInfo info(cartella);
        if (!cartella.isEmpty() && info.isDir() && info.isWritable())
            return info.absoluteFilePath();
    }
    return QString();
}

Scelta scrivibile(const QString &preferita)
{
    // An unset HOME reads as the root of the disk: no folder of the teacher's.
    QString home = QDir::homePath();
    if (home == QDir::rootPath())
        home.clear();
    // Made when missing, but only for a teacher with a home to write in: a missing home is
    // never made up. Where a file has its name or its parent is closed, this fails and the next
    // folder is taken.
    if (!preferita.isEmpty() && !QFileInfo::exists(preferita) && !primaScrivibile({home}).isEmpty())
        QDir().mkpath(preferita);
    const QString scelta = primaScrivibile({preferita, home});
    if (!scelta.isEmpty())
        return {scelta, false};
    return {QDir::tempPath(), true};
}

QString perDocumenti()
{
    return scrivibile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).cartella;
}

Scelta perLista(Lista lista)
{
    const QString lavoro = QDir::currentPath();
    const QFileInfo info(lavoro);
    const QString scelta = iniziale(ricordata(lista), lavoro, info.isDir() && info.isWritable(), QString());
    if (!scelta.isEmpty())
        return {scelta, false};
    return scrivibile(personale());
}

} // namespace cartelle
