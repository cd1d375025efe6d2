#include "dirscan.h"

#include "filereader.h"

#include <QFile>

#include <algorithm>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#endif

namespace {

char32_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + 32 : c;
    return QChar::toCaseFolded(char32_t(c));
}

bool matchesAny(QStringView name, const QStringList &patterns)
{
    if (patterns.isEmpty())
        return true;
    for (const QString &p : patterns) {
        if (matchesWildcard(name, p))
            return true;
    }
    return false;
}

// The key the case-insensitive order compares: the name folded character by character.
QString sortKey(const QString &name)
{
    QString key(name.size(), Qt::Uninitialized);
    QChar *out = key.data();
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = QChar(char16_t(folded(name.at(i).unicode())));
    return key;
}

#ifdef Q_OS_UNIX
bool isAscii(const char *name)
{
    for (; *name; ++name) {
        if (static_cast<unsigned char>(*name) >= 0x80)
            return false;
    }
    return true;
}
#endif

} // namespace

QByteArray DirEntry::nativeName() const
{
    return native.isEmpty() ? FileReader::nativePath(name) : native;
}

bool matchesWildcard(QStringView name, QStringView pattern)
{
    // Iterative matching with one backtrack point: linear for the masks a folder list uses.
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || folded(pattern[p].unicode()) == folded(name[n].unicode()))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

void sortEntries(QList<DirEntry> &entries)
{
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.emplace_back(sortKey(entries.at(i).name), i);
    std::sort(keys.begin(), keys.end(), [&entries](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        return entries.at(a.second).name < entries.at(b.second).name;
    });
    QList<DirEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto &k : keys)
        sorted.append(std::move(entries[k.second]));
    entries = std::move(sorted);
}

#ifdef Q_OS_UNIX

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
        } else if (matchesAny(name, patterns)) {
            scan.files.append({std::move(name), std::move(native)});
        }
    }
    ::closedir(dir);
    sortEntries(scan.files);
    sortEntries(scan.dirs);
    return scan;
}

#else

DirScan scanDirectory(const QString &path, const QStringList &patterns, ScanFor what)
{
    DirScan scan;
    QDir::Filters filters;
    if (what != ScanFor::Dirs)
        filters |= QDir::Files;
    if (what != ScanFor::Files)
        filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    QDirIterator it(path, filters);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (info.isDir())
            scan.dirs.append({name, QByteArray()});
        else if (matchesAny(name, patterns))
            scan.files.append({name, QByteArray()});
    }
    sortEntries(scan.files);
    sortEntries(scan.dirs);
    return scan;
}

#endif
