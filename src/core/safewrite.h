#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Writing a whole file so that it is either completely there or not written at all.
namespace safewrite {

// Why a write failed, in the terms a teacher can act on.
enum class Error { None, DiskFull, NoPermission, NameTooLong, NoFolder, Exists, NotRegular, Other };

// Writes data to path through a temporary file in the same folder that replaces the old file
// only after every byte was written and reached the disk. A link is followed to the file it
// names; something that is not a regular file (a FIFO, a device, a folder) is never replaced.
// False when any step fails, with the reason in *error; then the old file is unchanged and no
// temporary file is left.
bool writeFile(const QString &path, const QByteArray &data, Error *error = nullptr);

// The same, for a name that must be new: when the name is taken at the moment of writing, even
// by another program that took it an instant ago, it fails with Error::Exists and leaves that
// file alone.
bool writeNewFile(const QString &path, const QByteArray &data, Error *error = nullptr);

// The step that pushes the written temporary file to the disk before it gets its name: fsync of
// the descriptor on Unix, FlushFileBuffers of the handle on Windows. Tests put a failing one in
// (setting errno) to stand for a disk that reports an I/O error; nullptr puts the real one back.
using SyncFunction = bool (*)(qintptr handle);
void setSyncFunction(SyncFunction sync);

} // namespace safewrite
