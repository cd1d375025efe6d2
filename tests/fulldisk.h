#pragma once

// A full disk for real, for the tests of writing: a 64 KiB tmpfs mounted over a temporary
// folder, filled by fill(). Only root can mount (as in CI); elsewhere reason says why.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

class FullDisk
{
public:
    FullDisk()
    {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0)
            reason = "a full disk needs root, to mount a small tmpfs";
        else if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", dir.path()}) != 0)
            reason = "mount -t tmpfs failed";
        else
            mounted = true;
#else
        reason = "a full disk is made with a Linux tmpfs";
#endif
    }
    ~FullDisk()
    {
        if (mounted)
            QProcess::execute("umount", {"-l", dir.path()});
    }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    // Takes every free byte; the cap keeps a mount that went wrong from filling the real disk.
    bool fill() const
    {
        QFile filler(filePath("filler"));
        if (!mounted || !filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, '\0');
        for (int i = 0; i < 128 && filler.write(block) == block.size(); ++i) {
        }
        return QStorageInfo(dir.path()).bytesAvailable() == 0;
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    bool mounted = false;
    QString reason;
};
