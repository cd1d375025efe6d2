#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Writing a whole file so that it is either completely replaced or left as it was.
namespace safewrite {

// Writes data to path through a temporary file in the same folder (QSaveFile) that replaces the
// old file only after every byte was written and, on Unix, reached the disk. False when any step
// fails; then the old file is unchanged and no temporary file is left.
bool writeFile(const QString &path, const QByteArray &data);

// The step that pushes the written temporary file to the disk before it replaces the old one:
// fsync on Unix. Tests put a failing one in to stand for a disk that reports an I/O error;
// nullptr puts the real one back.
using SyncFunction = bool (*)(QFileDevice &file);
void setSyncFunction(SyncFunction sync);

} // namespace safewrite
