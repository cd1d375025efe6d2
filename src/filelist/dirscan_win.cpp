// One pass over a folder on Windows: FindFirstFileExW gives each entry's name and attributes.
#include "dirscan.h"

#include "winpath.h"

#include <QFileInfo>

#include <cwchar>

DirScan scanDirectory(const QString &path, const QStringList &patterns, ScanFor what)
{
    WIN32_FIND_DATAW entry;
    // No short 8.3 names asked for; larger batches from a network share.
    const HANDLE find = FindFirstFileExW(winpath::forApi(path + QLatin1String("/*")).c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return {};
    const bool wantFiles = what != ScanFor::Dirs;
    const bool wantDirs = what != ScanFor::Files;
    NameListBuilder foundFiles;
    NameListBuilder foundDirs;
    do {
        // Hidden and system entries ("System Volume Information", the recycle bin) are not
        // listed, nor names starting with a dot ("." and "..", and what Linux hides on a stick).
        if (entry.cFileName[0] == L'.'
            || (entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE)))
            continue;
        // A link to a folder carries the folder attribute too, and counts as a folder.
        const bool isDir = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (isDir ? !wantDirs : !wantFiles)
            continue;
        // Already UTF-16: taken as it stands, without a string of its own.
        const QStringView name(entry.cFileName, qsizetype(std::wcslen(entry.cFileName)));
        if (isDir)
            foundDirs.append(name);
        else if (matchesAnyWildcard(name, patterns))
            foundFiles.append(name);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return {foundFiles.sorted(), foundDirs.sorted()};
}

bool isListableDirectory(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable();
}
