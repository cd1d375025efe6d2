#include "filereader.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

FileReader::FileReader(qint64 limit) : limit(limit) {}

QByteArray FileReader::nativePath(const QString &path)
{
#ifdef Q_OS_UNIX
    return QFile::encodeName(path);
#else
    return path.toUtf8();
#endif
}

QString FileReader::displayPath(const QByteArray &path)
{
#ifdef Q_OS_UNIX
    return QFile::decodeName(path);
#else
    return QString::fromUtf8(path);
#endif
}

#ifdef Q_OS_UNIX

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
    else if (st.st_size > limit)
        result = TooLarge;

    // One byte more than the size asks for the end of file in the same call.
    qint64 wanted = result == Ok ? qint64(st.st_size) + 1 : 0;
    while (result == Ok) {
        if (wanted > limit + 1)
            wanted = limit + 1;
        if (buffer.size() < wanted)
            buffer.resize(qMax<qint64>(wanted, 4096));
        const ssize_t n = ::read(fd, buffer.data() + length, size_t(wanted - length));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result = ReadError;
            break;
        }
        length += n;
        if (n == 0)
            break;
        if (length < st.st_size)
            continue; // a short read before the known end (a network file system): read on
        if (length < wanted)
            break; // the known end and less than asked for: the end of the file
        if (length > limit)
            result = TooLarge;
        // The file grew since fstat: ask for more.
        wanted = length * 2;
    }
    ::close(fd);
    if (result != Ok)
        length = 0;
    return result;
}

#else

FileReader::Result FileReader::read(const QByteArray &path)
{
    length = 0;
    const QString name = displayPath(path);
    const QFileInfo info(name);
    if (!info.exists())
        return Missing;
    if (!info.isFile())
        return NotRegular;
    if (info.size() > limit)
        return TooLarge;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return file.error() == QFileDevice::PermissionsError ? NoPermission : ReadError;
    if (buffer.size() < limit + 1)
        buffer.resize(limit + 1);
    const qint64 n = file.read(buffer.data(), limit + 1);
    if (n < 0)
        return ReadError;
    if (n > limit)
        return TooLarge;
    length = n;
    return Ok;
}

#endif
