// Reading on Windows: CreateFileW, GetFileType, GetFileInformationByHandle, ReadFile.
#include "filereader.h"
#include "filereader_loop.h"
#include "windowsnames.h"
#include "winpath.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

#include <winioctl.h>

FileReader::~FileReader() = default;

// Windows opens a file by its whole name only.
void FileReader::keepFolders(bool keep)
{
    foldersKept = keep;
}

QByteArray FileReader::nativePath(const QString &path)
{
    return path.toUtf8();
}

QString FileReader::displayPath(const QByteArray &path)
{
    return QString::fromUtf8(path);
}

namespace {

// Links followed one after another before a file counts as not regular, as on Linux.
constexpr int maxLinks = 40;

FileReader::Result openError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return FileReader::Missing;
    case ERROR_ACCESS_DENIED:
        return FileReader::NoPermission;
    case ERROR_PIPE_BUSY:
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
        return FileReader::NotRegular;
    default:
        // E.g. ERROR_SHARING_VIOLATION: another program holds the file and shares it with nobody.
        return FileReader::ReadError;
    }
}

// Only a file on a disk, never a folder.
FileReader::Result inspect(HANDLE file, BY_HANDLE_FILE_INFORMATION &info)
{
    if (GetFileType(file) != FILE_TYPE_DISK)
        return FileReader::NotRegular;
    if (!GetFileInformationByHandle(file, &info))
        return FileReader::ReadError;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileReader::NotRegular;
    return FileReader::Ok;
}

HANDLE openForReading(const QString &path, DWORD flags)
{
    // Reading, writing and deleting stay open to others: a file another program has open (an
    // editor, a copy under way) is read all the same, and nobody waits for this one.
    return CreateFileW(winpath::forApi(path).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       flags | FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// The head of the reparse data of a symbolic link or a junction (FSCTL_GET_REPARSE_POINT).
struct ReparseHead
{
    ULONG tag;
    USHORT dataLength;
    USHORT reserved;
    USHORT substituteOffset;
    USHORT substituteLength;
    USHORT printOffset;
    USHORT printLength;
};
constexpr ULONG symlinkFlagRelative = 1;

// Where the link opened as link leads, as a Win32 path; empty when it leads anywhere but to a
// disk or a share (a device, a pipe, the system's object names).
QString linkTarget(HANDLE link, const QString &linkPath)
{
    alignas(8) char data[MAXIMUM_REPARSE_DATA_BUFFER_SIZE];
    DWORD got = 0;
    ReparseHead head;
    if (!DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, data, sizeof data, &got, nullptr)
        || got < sizeof head)
        return {};
    std::memcpy(&head, data, sizeof head);
    qsizetype names = sizeof head;
    ULONG flags = 0;
    if (head.tag == IO_REPARSE_TAG_SYMLINK) {
        if (got < sizeof head + sizeof flags)
            return {};
        std::memcpy(&flags, data + sizeof head, sizeof flags);
        names += sizeof flags;
    } else if (head.tag != IO_REPARSE_TAG_MOUNT_POINT) {
        return {};
    }
    if (names + head.substituteOffset + head.substituteLength > qsizetype(got))
        return {};
    QString target(head.substituteLength / 2, Qt::Uninitialized);
    std::memcpy(target.data(), data + names + head.substituteOffset, size_t(target.size()) * 2);
    if (flags & symlinkFlagRelative)
        return QDir::cleanPath(QFileInfo(linkPath).absolutePath() + u'/' + QDir::fromNativeSeparators(target));
    // An absolute target is a name of the object manager: "\??\C:\…", "\??\UNC\server\share\…",
    // "\??\Volume{…}\…"; "\??\pipe\…", "\??\COM1" and "\Device\…" are devices.
    if (!target.startsWith(QLatin1String("\\??\\")))
        return {};
    const QString rest = target.mid(4);
    if (rest.size() >= 3 && rest[0].isLetter() && rest[1] == u':' && rest[2] == u'\\')
        return rest;
    if (rest.startsWith(QLatin1String("UNC\\"), Qt::CaseInsensitive))
        return QLatin1String("\\\\") + rest.mid(4);
    if (rest.startsWith(QLatin1String("Volume{"), Qt::CaseInsensitive))
        return QLatin1String("\\\\?\\") + rest;
    return {};
}

} // namespace

// A device is refused by its name before anything opens it: opening a serial port or a pipe is
// already an act (a pipe's server takes it for a client). A link is not followed blindly either:
// each one is opened as itself, and only a target on a disk or a share is opened in turn, so no
// chain of links ends in a device. The checks are made on the opened handle.
FileReader::Result FileReader::read(const QByteArray &path)
{
    length = 0;
    QString name = displayPath(path);
    winpath::Handle file;
    BY_HANDLE_FILE_INFORMATION info;
    for (int links = 0;; ++links) {
        if (links > maxLinks || windowsnames::isDevicePath(name))
            return NotRegular;
        file.reset(openForReading(name, FILE_FLAG_OPEN_REPARSE_POINT));
        if (!file.valid())
            return openError(GetLastError());
        if (const Result checked = inspect(file.get(), info); checked != Ok)
            return checked;
        if (!(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            break;
        FILE_ATTRIBUTE_TAG_INFO tag;
        if (!GetFileInformationByHandleEx(file.get(), FileAttributeTagInfo, &tag, sizeof tag))
            return ReadError;
        if (!IsReparseTagNameSurrogate(tag.ReparseTag)) {
            // Not a link but a file served by a driver of its own (kept in the cloud,
            // deduplicated): opened through that driver, and checked again.
            file.reset(openForReading(name, 0));
            if (!file.valid())
                return openError(GetLastError());
            if (const Result checked = inspect(file.get(), info); checked != Ok)
                return checked;
            break;
        }
        name = linkTarget(file.get(), name);
        if (name.isEmpty())
            return NotRegular;
    }
    const qint64 size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return readWhole(size, [&file](char *into, qint64 count) -> qint64 {
        DWORD got = 0;
        // count is at most the limit plus one: it fits a DWORD.
        if (!ReadFile(file.get(), into, DWORD(count), &got, nullptr))
            return -1;
        return qint64(got);
    });
}
