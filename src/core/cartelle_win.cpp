// The working folder on Windows, the program's own folder (see startup.h).
#include "cartelle.h"

#include "winpath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cartelle {

QString percorsoImpostazioni()
{
    // The roaming profile's folder, which follows the teacher from one school PC to another.
    const QString roaming = qEnvironmentVariable("APPDATA");
    const QString base = roaming.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                           : QDir::fromNativeSeparators(roaming);
    return base + QLatin1String("/Velmora/velmora.ini");
}

bool lavoroScrivibile(const QString &lavoro)
{
    // The installer leaves its uninstaller beside profili.ini, one folder above the program:
    // the portable tree has none.
    if (!QFileInfo(lavoro).isDir() || QFileInfo::exists(QDir(lavoro).filePath(QStringLiteral("../disinstalla.exe"))))
        return false;
    // Windows' folder permissions are not what the read-only attribute says, which is all
    // QFileInfo reads: a file is made there, and gone again once closed.
    const QString probe = QDir(lavoro).filePath(QStringLiteral("~velmora-%1.tmp").arg(GetCurrentProcessId()));
    const winpath::Handle file(CreateFileW(winpath::forApi(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                           nullptr));
    return file.valid();
}

} // namespace cartelle
