#include "report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    const QString appDir = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
    return report::esegui(app.arguments().mid(1), appDir, out, err);
}
