#include "content.h"

#include "filereader.h"
#include "inifile.h"
#include "record.h"

#include <QCoreApplication>
#include <QDir>

namespace content {

QString percorsoArea(const QString &appDir, int numeroArea)
{
    return appDir + QStringLiteral("area%1.ini").arg(numeroArea);
}

QString cartellaProgramma(const QString &data)
{
    return QDir(data.isEmpty() ? QCoreApplication::applicationDirPath() : data).absolutePath() + u'/';
}

QString percorsoProfili(const QString &appDir)
{
    return appDir + QStringLiteral("../profili.ini");
}

QString percorsoGuida(const QString &appDir)
{
    return appDir + QStringLiteral("../guida.html");
}

bool leggiArea(const QString &percorso, Area &area)
{
    const QStringList sezioni = IniFile(percorso).sectionNames();
    if (sezioni.size() < 1 + cArea::numVoci)
        return false;
    area.titolo = sezioni.first();
    area.voci = sezioni.mid(1, cArea::numVoci);
    return true;
}

QList<QPair<QString, QString>> aiutoVoce(const QString &percorso, const QString &voce)
{
    return aiutoVoce(IniFile(percorso), voce);
}

QList<QPair<QString, QString>> aiutoVoce(const IniFile &area, const QString &voce)
{
    return area.readSection(voce).pairs();
}

QString testoAiuto(const QList<QPair<QString, QString>> &aiuto)
{
    QStringList righe;
    for (int i = 0; i < aiuto.size(); ++i) {
        if (i == 0) {
            righe.append(aiuto.at(i).first + QLatin1String(" : ") + aiuto.at(i).second);
        } else {
            righe.append(QString());
            righe.append(aiuto.at(i).first + QLatin1String(": ") + aiuto.at(i).second);
        }
    }
    return righe.join(u'\n');
}

std::optional<Difetto> difetto(const QString &percorso, const QStringList &sezioni, int minimoSezioni)
{
    FileReader reader(IniFile::maxFileSize);
    switch (reader.read(FileReader::nativePath(percorso))) {
    case FileReader::Ok: break;
    case FileReader::Missing: return Difetto::Mancante;
    case FileReader::NotRegular: return Difetto::NonRegolare;
    case FileReader::NoPermission: return Difetto::Permesso;
    case FileReader::TooLarge: return Difetto::TroppoGrande;
    case FileReader::ReadError: return Difetto::ErroreLettura;
    }
    const QStringList trovate = IniFile::fromData(reader.data().toByteArray()).sectionNames();
    if (trovate.size() < minimoSezioni)
        return Difetto::SenzaTesti;
    for (const QString &sezione : sezioni) {
        if (!trovate.contains(sezione, Qt::CaseInsensitive))
            return Difetto::SenzaTesti;
    }
    return std::nullopt;
}

std::optional<Difetto> difettoProfili(const QString &appDir)
{
    const QStringList sezioni = {QStringLiteral("area"), QStringLiteral("generale"), QStringLiteral("statistica aree"),
                                 QStringLiteral("statistica scansioni")};
    return difetto(percorsoProfili(appDir), sezioni);
}

QList<FileDifettoso> fileDifettosi(const QString &appDir, const QString &percorsoCatalogo)
{
    QList<FileDifettoso> difettosi;
    const auto controlla = [&difettosi](const QString &percorso, std::optional<Difetto> d) {
        if (d)
            difettosi.append({percorso, *d});
    };
    controlla(percorsoCatalogo, difetto(percorsoCatalogo, {QStringLiteral("frmVelmora"), QStringLiteral("frmMain")}));
    controlla(percorsoProfili(appDir), difettoProfili(appDir));
    for (int n = 1; n <= numAreeFile; ++n) {
        const QString area = percorsoArea(appDir, n);
        controlla(area, difetto(area, {}, 1 + cArea::numVoci));
    }
    return difettosi;
}

} // namespace content
