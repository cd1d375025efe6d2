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

// open, fstat, read, close: four system calls for a file that fits the buffer. O_NONBLOCK makes
// opening a FIFO return at once instead of waiting for a writer; the type is checked on the
// opened descriptor, so a name swapped for a link meanwhile changes nothing.
FileReader::Result FileReader::read(const QByteArray &path)
{
    length = 0;
    int fd;
    do
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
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
