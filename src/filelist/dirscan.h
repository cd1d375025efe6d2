#pragma once

#include "namelist.h"

#include <QString>
#include <QStringList>

// What one read of a folder finds: the visible files whose names match the mask and the visible
// subfolders, each sorted without regard to case. Links count as what they point to; FIFOs,
// sockets and devices are neither.
struct DirScan
{
    NameList files;
    NameList dirs;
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
