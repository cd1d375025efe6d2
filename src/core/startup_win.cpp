// On Windows the program starts wherever Explorer or a shortcut starts it.
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace startup {

QString enterProgramFolder(const QString &file)
{
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const QString absolute = file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    return absolute;
}

} // namespace startup
