#include "fileicons.h"

#include <QImageReader>
#include <QPixmap>

namespace {

QPixmap png(const QString &path)
{
    // The format named: left to guess, Qt's reader first loads every installed image-format
    // plugin to ask each about the file.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The 1x picture and its @2x copy for dense screens; the icon picks by the size asked.
QIcon builtIn(const QString &name)
{
    QIcon icon;
    icon.addPixmap(png(QStringLiteral(":/filelist/%1.png").arg(name)));
    icon.addPixmap(png(QStringLiteral(":/filelist/%1@2x.png").arg(name)));
    return icon;
}

} // namespace

QIcon folderIcon(bool open)
{
    // Decoded once, at first use; every row shares them.
    static const QIcon openIcon = builtIn(QStringLiteral("cartella-aperta"));
    static const QIcon closedIcon = builtIn(QStringLiteral("cartella"));
    return open ? openIcon : closedIcon;
}
