#include "safewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int retrying(int (*call)(int), int fd)
{
    int rc;
    do
        rc = call(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

bool syncToDisk(qintptr handle)
{
    return retrying(::fsync, int(handle)) == 0;
}

safewrite::SyncFunction currentSync = syncToDisk;

safewrite::Error reasonOf(int error)
{
    using safewrite::Error;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return Error::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return Error::NoPermission;
    case ENAMETOOLONG:
        return Error::NameTooLong;
    case ENOENT:
    case ENOTDIR:
        return Error::NoFolder;
    case EEXIST:
        return Error::Exists;
    default:
        return Error::Other;
    }
}

bool fail(safewrite::Error *error, safewrite::Error reason)
{
    if (error)
        *error = reason;
    return false;
}

// The file a link names, followed to its end, so that writing through a link keeps the link.
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        retrying(::fsync, fd);
        ::close(fd);
    }
}

// A temporary file beside the target, written whole and synced: the one thing both writes share.
class Temporary
{
public:
    ~Temporary()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }

    // mode: the permissions the file will have (the old file's, or the default for a new one).
    int create(const QByteArray &target, mode_t mode)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray candidate =
                target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                name = candidate;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    int write(const QByteArray &data)
    {
        const char *from = data.constData();
        qint64 left = data.size();
        while (left > 0) {
            const ssize_t done = ::write(fd, from, size_t(qMin<qint64>(left, 1 << 30)));
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return done < 0 ? errno : ENOSPC;
            from += done;
            left -= done;
        }
        errno = 0;
        if (!currentSync(fd))
            return errno ? errno : EIO;
        const int rc = ::close(fd);
        fd = -1;
        return rc == 0 ? 0 : errno;
    }

    // The file now has its real name: nothing is left to remove.
    void release() { name.clear(); }

    QByteArray name;
    int fd = -1;
};

// Gives the written temporary file the name target only if nobody holds it at that moment.
int placeAsNew(Temporary &temporary, const QByteArray &target)
{
    // link() takes the name in one step, and fails if it is held; the temporary name then goes.
    if (::link(temporary.name.constData(), target.constData()) == 0)
        return 0;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
        return errno;
    // A stick formatted FAT has no hard links.
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, temporary.name.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        temporary.release();
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
#endif
    // Last resort: hold the name with an empty file of our own, then put the whole one over it.
    const int held = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (held < 0)
        return errno;
    ::close(held);
    if (::rename(temporary.name.constData(), target.constData()) != 0) {
        const int rc = errno;
        ::unlink(target.constData());
        return rc;
    }
    temporary.release();
    return 0;
}

// Writes data beside target and gives it target's name through place (rename or link).
bool writeBeside(const QString &path, const QByteArray &data, safewrite::Error *error, bool replace)
{
    using safewrite::Error;
    if (error)
        *error = Error::None;
    if (path.isEmpty())
        return fail(error, Error::Other);
    const QString target = replace ? finalTarget(path) : path;
    const QByteArray native = QFile::encodeName(target);

    mode_t mode = 0666; // narrowed by the umask, as for any new file
    struct stat old{};
    if (::lstat(native.constData(), &old) == 0) {
        if (!replace)
            return fail(error, Error::Exists);
        if (!S_ISREG(old.st_mode))
            return fail(error, Error::NotRegular);
        // A file the teacher made read-only is not replaced behind her back.
        if (::access(native.constData(), W_OK) != 0)
            return fail(error, reasonOf(errno));
        mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(error, reasonOf(errno));
    }

    Temporary temporary;
    if (const int rc = temporary.create(native, mode))
        return fail(error, reasonOf(rc));
    // The umask may have taken bits the old file had: give them back.
    if (replace && old.st_mode && ::fchmod(temporary.fd, mode) != 0)
        return fail(error, reasonOf(errno));
    if (const int rc = temporary.write(data))
        return fail(error, reasonOf(rc));

    if (replace) {
        if (::rename(temporary.name.constData(), native.constData()) != 0)
            return fail(error, reasonOf(errno));
        temporary.release();
    } else if (const int rc = placeAsNew(temporary, native)) {
        return fail(error, reasonOf(rc));
    }
    syncFolder(QFile::encodeName(QFileInfo(target).absolutePath()));
    return true;
}

} // namespace

namespace safewrite {

bool writeFile(const QString &path, const QByteArray &data, Error *error)
{
    return writeBeside(path, data, error, true);
}

bool writeNewFile(const QString &path, const QByteArray &data, Error *error)
{
    return writeBeside(path, data, error, false);
}

void setSyncFunction(SyncFunction sync)
{
    currentSync = sync ? sync : syncToDisk;
}

} // namespace safewrite
