#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The places a teacher picks a folder from, as each system has them: on Windows the drive
// letters with their labels, elsewhere "/" and the mounted volumes that hold user data.
namespace drives {

struct Drive
{
    QString root; // absolute, with '/' separators ("C:/", "/media/maestra/CHIAVETTA")
    QString text; // what the drive list shows ("C: [Windows]", "/media/maestra/CHIAVETTA")
};

// In the order the list shows them. Never waits for a drive: an empty card reader or a
// disconnected network drive is listed by its letter alone, without a system error box.
QList<Drive> list();

// Whether a mounted volume (not "/", which is always kept) is one a user saves to, judged from
// its mount point and file system type alone.
bool isUserVolume(const QString &rootPath, const QByteArray &fileSystemType);

// Whether path is root or lies below it, compared as this system compares paths.
bool rootContains(const QString &root, const QString &path);

// Paths differ by case on Unix, not on Windows.
Qt::CaseSensitivity pathCase();

} // namespace drives
