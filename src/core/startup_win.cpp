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

void chooseLook(int argc, char **argv)
{
    bool platformNamed = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    bool styleNamed = !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
    for (int i = 1; i < argc; ++i) {
        platformNamed = platformNamed || qstrcmp(argv[i], "-platform") == 0;
        styleNamed = styleNamed || qstrcmp(argv[i], "-style") == 0 || qstrncmp(argv[i], "-style=", 7) == 0;
    }
    if (!platformNamed)
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    if (!styleNamed)
        qputenv("QT_STYLE_OVERRIDE", "fusion");
}

} // namespace startup
