// Writing on Windows: a temporary file beside the target, every WriteFile checked,
// FlushFileBuffers, then MoveFileExW, which replaces the old file in one step.
#include "safewrite.h"

#include "windowsnames.h"
#include "winpath.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

namespace {

bool syncToDisk(qintptr handle)
{
    return FlushFileBuffers(reinterpret_cast<HANDLE>(handle));
}

safewrite::SyncFunction currentSync = syncToDisk;

// A user's share of a disk used up (ERROR_DISK_QUOTA_EXCEEDED, which mingw's headers lack).
constexpr DWORD diskQuotaExceeded = 1295;

safewrite::Error reasonOf(DWORD error)
{
    using safewrite::Error;
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case diskQuotaExceeded:
        return Error::DiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
    // Another program has the file open and lets nobody replace it (a spreadsheet showing the CSV).
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return Error::NoPermission;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return Error::NameTooLong;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
        return Error::NoFolder;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return Error::Exists;
    default:
        return Error::Other;
    }
}

// A failed step's reason: the system's, or, for a sync that a test put in, errno's.
safewrite::Error lastReason()
{
    if (const DWORD error = GetLastError())
        return reasonOf(error);
    switch (errno) {
    case ENOSPC:
        return safewrite::Error::DiskFull;
    case EACCES:
        return safewrite::Error::NoPermission;
    default:
        return safewrite::Error::Other;
    }
}

bool fail(safewrite::Error *error, safewrite::Error reason)
{
    if (error)
        *error = reason;
    return false;
}

// The file a symbolic link names, followed to its end, so that writing through a link keeps the
// link. A shortcut (.lnk) is a file of its own, and is replaced like one.
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymbolicLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymbolicLink() ? path : info.filePath();
}

// A temporary file beside the target, written whole and flushed: the one thing both writes share.
class Temporary
{
public:
    ~Temporary()
    {
        file.close();
        if (!name.empty())
            DeleteFileW(name.c_str());
    }

    // 0, or the system's error.
    DWORD create(const QString &target)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring candidate =
                winpath::forApi(target + u'.' + QString::number(QRandomGenerator::global()->generate(), 36));
            // Nobody else opens it while it is written; it is no file of anyone's yet.
            file.reset(CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
            if (file.valid()) {
                name = candidate;
                return 0;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return error;
        }
        return ERROR_FILE_EXISTS;
    }

    // True when every byte was written, flushed to the disk and the file closed.
    bool write(const QByteArray &data)
    {
        const char *from = data.constData();
        qint64 left = data.size();
        while (left > 0) {
            const DWORD chunk = DWORD(qMin<qint64>(left, 1 << 30));
            DWORD done = 0;
            if (!WriteFile(file.get(), from, chunk, &done, nullptr))
                return false;
            if (done == 0) {
                // Nothing taken and no error: a full disk, as on some network shares.
                SetLastError(ERROR_DISK_FULL);
                return false;
            }
            from += done;
            left -= done;
        }
        SetLastError(0);
        errno = 0;
        if (!currentSync(reinterpret_cast<qintptr>(file.get())))
            return false;
        return file.close();
    }

    // The file now has its real name: nothing is left to remove.
    void release() { name.clear(); }

    std::wstring name;
    winpath::Handle file;
};

bool writeBeside(const QString &path, const QByteArray &data, safewrite::Error *error, bool replace)
{
    using safewrite::Error;
    if (error)
        *error = Error::None;
    if (path.isEmpty())
        return fail(error, Error::Other);
    // "CON.sav", "\\.\pipe\…": a device is never written to as if it were a file.
    if (windowsnames::isDevicePath(path))
        return fail(error, Error::NotRegular);
    const QString target = replace ? finalTarget(path) : path;
    if (windowsnames::isDevicePath(target))
        return fail(error, Error::NotRegular);
    // The file systems Windows writes on (NTFS, FAT, exFAT) hold names of up to 255 characters;
    // past that the system's answer is only "invalid name".
    if (QFileInfo(target).fileName().size() > 255)
        return fail(error, Error::NameTooLong);
    const std::wstring native = winpath::forApi(target);

    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (!replace)
            return fail(error, Error::Exists);
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return fail(error, Error::NotRegular);
        // A file the teacher made read-only is not replaced behind her back.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return fail(error, Error::NoPermission);
    } else if (const DWORD rc = GetLastError(); rc != ERROR_FILE_NOT_FOUND) {
        return fail(error, reasonOf(rc));
    }

    Temporary temporary;
    if (const DWORD rc = temporary.create(target))
        return fail(error, reasonOf(rc));
    if (!temporary.write(data))
        return fail(error, lastReason());
    // Replacing is one step of the file system; without REPLACE_EXISTING the name is taken only
    // when nobody holds it at that moment. WRITE_THROUGH returns once the move is on the disk.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExW(temporary.name.c_str(), native.c_str(), flags))
        return fail(error, reasonOf(GetLastError()));
    temporary.release();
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
