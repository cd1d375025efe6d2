#include "windowsnames.h"

#include <QString>

namespace windowsnames {

namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool isDigitOrSuperscript(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

} // namespace

bool isDeviceName(QStringView name)
{
    // The system looks at what comes before the first dot, blanks at its end dropped.
    const qsizetype dot = name.indexOf(u'.');
    QStringView base = dot >= 0 ? name.left(dot) : name;
    while (!base.isEmpty() && (base.back() == u' ' || base.back() == u':'))
        base.chop(1);
    for (const char *device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (base.compare(QLatin1String(device), Qt::CaseInsensitive) == 0)
            return true;
    }
    return base.size() == 4 && isDigitOrSuperscript(base[3])
        && (base.left(3).compare(QLatin1String("COM"), Qt::CaseInsensitive) == 0
            || base.left(3).compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0);
}

bool isDevicePath(QStringView path)
{
    if (path.size() >= 4 && isSeparator(path[0]) && (isSeparator(path[1]) || path[1] == u'?')
        && (path[2] == u'.' || path[2] == u'?') && isSeparator(path[3])) {
        if (path[2] == u'.')
            return true; // "\\.\": the device namespace itself, pipes among it
        // "\\?\" and "\??\" pass the rest to the system as it stands: a disk or a share is a
        // file's place, anything else (pipe\, GLOBALROOT\, COM1) a device.
        const QStringView rest = path.mid(4);
        const bool drive = rest.size() >= 3 && rest[0].isLetter() && rest[1] == u':' && isSeparator(rest[2]);
        const bool share = rest.size() >= 4 && rest.left(3).compare(QLatin1String("UNC"), Qt::CaseInsensitive) == 0
            && isSeparator(rest[3]);
        const bool volume = rest.startsWith(QLatin1String("Volume{"), Qt::CaseInsensitive);
        if (!drive && !share && !volume)
            return true;
    }
    qsizetype start = path.size();
    while (start > 0 && !isSeparator(path[start - 1]) && !(start == 2 && path[1] == u':'))
        --start;
    return isDeviceName(path.mid(start));
}

} // namespace windowsnames
