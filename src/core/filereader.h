#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads a small file whole, safely on files from anywhere (a shared school folder, a USB
// stick): it never blocks on a FIFO or a device, reads only regular files, and reads at most
// the limit plus one byte, so an endless or huge file is refused at once. The buffer is reused
// from one file to the next.
class FileReader
{
public:
    enum Result { Ok, Missing, NotRegular, NoPermission, TooLarge, ReadError };

    explicit FileReader(qint64 limit) : limit(limit) {}
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    // Opens each file by its own name within its folder, the folder looked up once while the
    // files come from it: a group of profiles in one folder then costs the system one lookup of
    // the folder in all, not one per file. The folder stays open until a file from another one
    // comes or the reader goes, so this is for a run over a list, not for a reader a window
    // keeps (an open folder keeps a USB stick from being ejected). Where the system opens files
    // only by their whole name, nothing changes.
    void keepFolders(bool keep);

    // path: the name as the file system holds it (see nativePath()).
    Result read(const QByteArray &path);
    // The bytes of the last successful read; valid until the next read.
    QByteArrayView data() const { return QByteArrayView(buffer.constData(), length); }

    // A file name as the file system holds it: on Unix its bytes, which need not be valid
    // UTF-8 (a Latin-1 name copied from old media); on Windows its UTF-8 form.
    static QByteArray nativePath(const QString &path);
    // The name for showing: bytes that are not valid text show as a replacement character.
    static QString displayPath(const QByteArray &path);
    // The file's own name, without its folders, shown the same way.
    static QString displayName(const QByteArray &path) { return displayPath(path.mid(path.lastIndexOf('/') + 1)); }

private:
    // The bytes of an opened file of the given size, read through readSome (filereader_loop.h).
    template <typename ReadSome>
    Result readWhole(qint64 size, ReadSome readSome);

    qint64 limit;
    QByteArray buffer;
    qsizetype length = 0;
    bool foldersKept = false;
    QByteArray folder;         // the folder of the last file read, while foldersKept
    qintptr folderHandle = -1; // the system's handle of it, -1 when it could not be opened
};
