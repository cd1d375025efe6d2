#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One entry of a folder: its name for showing, and the bytes the file system holds, which are
// what opens it (a Latin-1 name copied from old media is no valid UTF-8).
struct DirEntry
{
    QString name;
    QByteArray native; // empty when it is the name's UTF-8, as for nearly every name

    QByteArray nativeName() const;
};

// What one read of a folder finds: the visible files whose names match the mask and the visible
// subfolders, each sorted without regard to case. Links count as what they point to; FIFOs,
// sockets and devices are neither.
struct DirScan
{
    QList<DirEntry> files;
    QList<DirEntry> dirs;
};

enum class ScanFor { Files, Dirs, Both };

// One pass over the folder's entries (on Unix readdir, with a stat only for links and entries
// of unknown type; on Windows FindFirstFileExW). patterns: wildcards with '*' and '?', matched without regard to case; an
// empty list matches every file.
DirScan scanDirectory(const QString &path, const QStringList &patterns, ScanFor what);

bool matchesWildcard(QStringView name, QStringView pattern);
// Whether any of the patterns matches; an empty list matches every name.
bool matchesAnyWildcard(QStringView name, const QStringList &patterns);

// A folder whose entries this user can list.
bool isListableDirectory(const QString &path);

// Case-insensitive, with the case-sensitive order breaking ties so that "a" and "A" always
// come out the same way.
void sortEntries(QList<DirEntry> &entries);
