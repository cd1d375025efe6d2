#include "winpath.h"

#include <QDir>

namespace winpath {

std::wstring forApi(const QString &path)
{
    if (path.startsWith(QLatin1String("\\\\?\\")))
        return path.toStdWString();
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    // CreateDirectoryW stops at MAX_PATH less 12 (room for an 8.3 name): the lowest limit.
    if (native.size() >= MAX_PATH - 12) {
        if (native.startsWith(QLatin1String("\\\\")))
            native = QLatin1String("\\\\?\\UNC\\") + native.mid(2);
        else
            native.prepend(QLatin1String("\\\\?\\"));
    }
    return native.toStdWString();
}

} // namespace winpath
