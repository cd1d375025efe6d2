#include "writeerror.h"

#include "catalogo.h"

#include <QDir>

QString writeErrorText(const QString &sentence, const QString &path, safewrite::Error error)
{
    QString text = sentence + QLatin1String(" '") + QDir::toNativeSeparators(path) + u'\'';
    if (error != safewrite::Error::None)
        text += QLatin1String(": ") + catalogo::motivoScrittura(error) + u'.';
    return text;
}
