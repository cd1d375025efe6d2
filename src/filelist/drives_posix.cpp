// The drive list on Unix: "/" and the mounted volumes that hold user data.
#include "drives.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace drives {

Qt::CaseSensitivity pathCase()
{
    return Qt::CaseSensitive;
}

QList<Drive> list()
{
    const QString slash = QStringLiteral("/");
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = QDir::cleanPath(volume.rootPath());
        if (root != slash && isUserVolume(root, volume.fileSystemType()) && !roots.contains(root))
            roots << root;
    }
    // Case-insensitive, with the case-sensitive order breaking ties so that "a" and "A" always come out the same way.
    std::sort(roots.begin(), roots.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    roots.prepend(slash);
    QList<Drive> drives;
    for (const QString &root : std::as_const(roots))
        drives.append({root, QDir::toNativeSeparators(root)});
    return drives;
}

} // namespace drives
