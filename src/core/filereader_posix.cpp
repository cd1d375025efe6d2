// Reading on Unix: open(O_NONBLOCK), fstat, read, close.
#include "filereader.h"
#include "filereader_loop.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray FileReader::nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString FileReader::displayPath(const QByteArray &path)
{
    return QFile::decodeName(path);
}

namespace {

FileReader::Result openError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return FileReader::Missing;
    case EACCES:
    case EPERM:
        return FileReader::NoPermission;
    case ENXIO:
    case ENODEV:
    case ELOOP:
        return FileReader::NotRegular;
    default:
        return FileReader::ReadError;
    }
}

} // namespace

FileReader::~FileReader()
{
    keepFolders(false);
}

void FileReader::keepFolders(bool keep)
{
    foldersKept = keep;
    if (!keep && folderHandle >= 0)
        ::close(int(folderHandle));
    if (!keep) {
        folderHandle = -1;
        folder.clear();
    }
}

namespace {

// A folder opened only to open files within it: no permission to read it is needed, as none is
// to open a file by its whole name.
#ifdef O_PATH
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

int openAt(int folderFd, const char *name, int flags)
{
    int fd;
    do
        fd = ::openat(folderFd, name, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

// open, fstat, read, close: four system calls for a file that fits the buffer. O_NONBLOCK makes
// opening a FIFO return at once instead of waiting for a writer; the type is checked on the
// opened descriptor, so a name swapped for a link meanwhile changes nothing.
FileReader::Result FileReader::read(const QByteArray &path)
{
    length = 0;
    constexpr int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    // A name ending in "/" has no own name to open within a folder: it goes whole.
    qsizetype slash = foldersKept ? path.size() - 1 : -1;
    while (slash >= 0 && path[slash] != '/')
        --slash;
    int fd;
    if (foldersKept && slash >= 0 && slash + 1 < path.size()) {
        const QByteArrayView name(path.constData(), slash == 0 ? 1 : slash);
        if (name != folder) {
            if (folderHandle >= 0)
                ::close(int(folderHandle));
            folder = name.toByteArray();
            folderHandle = openAt(AT_FDCWD, folder.constData(), folderFlags);
        }
        // A folder that cannot be opened: the whole name gives the reason, as without keepFolders.
        fd = folderHandle >= 0 ? openAt(int(folderHandle), path.constData() + slash + 1, flags)
                               : openAt(AT_FDCWD, path.constData(), flags);
    } else {
        fd = openAt(AT_FDCWD, path.constData(), flags);
    }
    if (fd < 0)
        return openError(errno);

    Result result = Ok;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        result = ReadError;
    else if (!S_ISREG(st.st_mode))
        result = NotRegular;
    else
        result = readWhole(st.st_size, [fd](char *into, qint64 count) -> qint64 {
            for (;;) {
                const ssize_t n = ::read(fd, into, size_t(count));
                if (n >= 0 || errno != EINTR)
                    return n;
            }
        });
    ::close(fd);
    return result;
}
