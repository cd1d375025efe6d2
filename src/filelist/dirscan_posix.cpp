// One pass over a folder on Unix: readdir, with fstatat only for links and unknown types.
#include "dirscan.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool isAscii(const char *name)
{
    for (; *name; ++name) {
        if (static_cast<unsigned char>(*name) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

DirScan scanDirectory(const QString &path, const QStringList &patterns, ScanFor what)
{
    DirScan scan;
    DIR *dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return scan;
    const bool wantFiles = what != ScanFor::Dirs;
    const bool wantDirs = what != ScanFor::Files;
    while (const dirent *e = ::readdir(dir)) {
        // Hidden entries, "." and ".." included, are not listed, as a file dialog does not.
        if (e->d_name[0] == '.')
            continue;
        bool isFile = e->d_type == DT_REG;
        bool isDir = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0)
                continue; // a dangling link
            isFile = S_ISREG(st.st_mode);
            isDir = S_ISDIR(st.st_mode);
        }
        if (!(isFile && wantFiles) && !(isDir && wantDirs))
            continue;
        QString name = QFile::decodeName(e->d_name);
        // Only a name that does not survive decoding keeps its bytes (not valid UTF-8, or
        // starting with a byte-order mark, which decoding drops); an ASCII name always survives.
        QByteArray native;
        if (!isAscii(e->d_name) && QFile::encodeName(name) != e->d_name)
            native = e->d_name;
        if (isDir) {
            scan.dirs.append({std::move(name), std::move(native)});
        } else if (matchesAnyWildcard(name, patterns)) {
            scan.files.append({std::move(name), std::move(native)});
        }
    }
    ::closedir(dir);
    sortEntries(scan.files);
    sortEntries(scan.dirs);
    return scan;
}

bool isListableDirectory(const QString &path)
{
    // Reading the names also needs search permission.
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}
