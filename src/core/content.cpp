#include "content.h"

#include "inifile.h"
#include "record.h"

namespace content {

QString percorsoArea(const QString &appDir, int numeroArea)
{
    return appDir + QStringLiteral("area%1.ini").arg(numeroArea);
}

QString percorsoProfili(const QString &appDir)
{
    return appDir + QStringLiteral("../profili.ini");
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

} // namespace content
