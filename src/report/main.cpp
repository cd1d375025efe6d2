#include "comando.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

int main(int argc, char *argv[])
{
    // File names stay the bytes the system passed: a Latin-1 name from old media is not valid
    // UTF-8 and would not survive decoding. Windows passes text, taken as UTF-8 names.
    QList<QByteArray> argomenti;
#ifdef Q_OS_UNIX
    for (int i = 1; i < argc; ++i)
        argomenti.append(QByteArray(argv[i]));
#endif
    QCoreApplication app(argc, argv);
#ifndef Q_OS_UNIX
    for (const QString &a : QCoreApplication::arguments().mid(1))
        argomenti.append(a.toUtf8());
#endif
    QFile err;
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QString appDir = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
    const std::unique_ptr<report::Destinazione> out = report::uscitaStandard();
    return report::esegui(argomenti, appDir, *out, err);
}
