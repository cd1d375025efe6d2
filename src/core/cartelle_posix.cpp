// The working folder on Unix: an installed copy (/opt/velmora) is not writable for the teacher.
#include "cartelle.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace cartelle {

QString percorsoImpostazioni()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/Velmora/velmora.ini");
}

bool lavoroScrivibile(const QString &lavoro)
{
    const QFileInfo info(lavoro);
    return info.isDir() && info.isWritable();
}

} // namespace cartelle
