#include "cartelle.h"

#include "windowsnames.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace cartelle {

namespace {

QString chiave(Lista lista)
{
    return lista == Salva ? QStringLiteral("salva") : QStringLiteral("carica");
}

const QString sezione = QStringLiteral("cartelle");

// Characters no file name may hold on Windows, or that lead into another folder anywhere;
// control characters and halves of a UTF-16 pair, which no UTF-8 name can keep, likewise.
QString pulito(QString testo)
{
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate() || QStringLiteral("/\\:*?\"<>|").contains(c))
            testo[i] = u'_';
    }
    return testo;
}

// A device name ("CON.sav"), or a name made of device names alone ("Aux Nul.sav"), which a
// command line that splits at blanks reads as devices too.
bool riservato(const QString &nome)
{
    if (windowsnames::isDeviceName(nome))
        return true;
    const QString base = nome.left(nome.indexOf(u'.'));
    const QStringList parole = base.split(u' ', Qt::SkipEmptyParts);
    return !parole.isEmpty() && std::all_of(parole.cbegin(), parole.cend(), [](const QString &parola) {
        return windowsnames::isDeviceName(parola);
    });
}

} // namespace

Impostazioni impostazioni()
{
    return Impostazioni(percorsoImpostazioni());
}

QString nomeFile(const QString &parole, const QString &coda)
{
    QString radice = pulito(parole);
    if (radice.startsWith(u'.'))
        radice[0] = u'_';
    const QString fine = pulito(coda);
    for (;;) {
        QString nome = radice + fine;
        if (fine.isEmpty()) {
            while (nome.endsWith(u'.') || nome.endsWith(u' '))
                nome.chop(1);
        }
        if (nome.isEmpty() || nome.startsWith(u'.'))
            nome.prepend(u'_');
        if (riservato(nome)) {
            // Before the first dot, where the system looks: "CON.x.sav" -> "CON_.x.sav".
            const qsizetype punto = nome.indexOf(u'.');
            nome.insert(punto >= 0 ? punto : nome.size(), u'_');
        }
        if ((nome.size() <= maxNomeFile && nome.toUtf8().size() <= maxBytesNomeFile) || radice.isEmpty())
            return nome;
        // One letter as the reader sees it at a time (never half of an accented letter or of
        // a character outside the basic plane), and no blank left before the coda.
        QTextBoundaryFinder lettere(QTextBoundaryFinder::Grapheme, radice);
        lettere.toEnd();
        radice.truncate(lettere.toPreviousBoundary());
        while (radice.endsWith(u' '))
            radice.chop(1);
    }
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
    const QString scelta = iniziale(ricordata(lista), lavoro, lavoroScrivibile(lavoro), QString());
    if (!scelta.isEmpty())
        return {scelta, false};
    return scrivibile(personale());
}

} // namespace cartelle
