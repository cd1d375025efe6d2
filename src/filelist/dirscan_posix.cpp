// One pass over a folder on Unix: readdir, with fstatat only for links and unknown types.
#include "dirscan.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <climits>

namespace {

// An ASCII name widened into out, which holds NAME_MAX characters; 0 for any other name, which
// takes the decoder.
qsizetype widenAscii(const char *name, char16_t *out)
{
    qsizetype n = 0;
    for (; name[n]; ++n) {
        const auto c = static_cast<unsigned char>(name[n]);
        if (c >= 0x80 || n == NAME_MAX)
            return 0;
        out[n] = c;
    }
    return n;
}

} // namespace

DirScan scanDirectory(const QString &path, const QStringList &patterns, ScanFor what)
{
    DIR *dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return {};
    const bool wantFiles = what != ScanFor::Dirs;
    const bool wantDirs = what != ScanFor::Files;
    NameListBuilder foundFiles;
    NameListBuilder foundDirs;
    char16_t ascii[NAME_MAX];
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
        // An ASCII name is its own UTF-8 and needs no decoder (nor an allocation of its own).
        QString decoded;
        QStringView name(ascii, widenAscii(e->d_name, ascii));
        QByteArray native;
        if (name.isEmpty()) {
            decoded = QFile::decodeName(e->d_name);
            name = decoded;
            // Only a name that does not survive decoding keeps its bytes (not valid UTF-8, or
            // starting with a byte-order mark, which decoding drops).
            if (QFile::encodeName(decoded) != e->d_name)
                native = e->d_name;
        }
        if (isDir)
            foundDirs.append(name, native);
        else if (matchesAnyWildcard(name, patterns))
            foundFiles.append(name, native);
    }
    ::closedir(dir);
    return {foundFiles.sorted(), foundDirs.sorted()};
}

bool isListableDirectory(const QString &path)
{
    // Reading the names also needs search permission.
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}
