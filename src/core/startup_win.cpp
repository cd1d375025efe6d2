// On Windows the program starts wherever Explorer or a shortcut starts it.
#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace startup {

void enterProgramFolder()
{
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

} // namespace startup
