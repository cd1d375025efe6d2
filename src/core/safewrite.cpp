#include "safewrite.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int fsyncRetrying(int fd)
{
    int rc;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}
#endif

bool syncToDisk(QFileDevice &file)
{
#ifdef Q_OS_UNIX
    return file.handle() >= 0 && fsyncRetrying(file.handle()) == 0;
#else
    // Elsewhere QSaveFile::commit() asks the system to flush the file itself.
    Q_UNUSED(file);
    return true;
#endif
}

safewrite::SyncFunction currentSync = syncToDisk;

// The rename is an entry of the folder: syncing the folder makes the new name last too. This is
// done after the rename and only at best: whichever name a crash leaves, it holds a whole file.
void syncFolderOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fsyncRetrying(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

} // namespace

namespace safewrite {

bool writeFile(const QString &path, const QByteArray &data)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile keeps small writes in its buffer, and commit() renames even when writing that
    // buffer out fails (ENOSPC) and ignores the result of its own sync. So each step is checked
    // here; on any failure the QSaveFile is dropped uncommitted, which removes its temporary file.
    if (file.write(data) != data.size() || !file.flush() || !currentSync(file) || !file.commit())
        return false;
    syncFolderOf(path);
    return true;
}

void setSyncFunction(SyncFunction sync)
{
    currentSync = sync ? sync : syncToDisk;
}

} // namespace safewrite
