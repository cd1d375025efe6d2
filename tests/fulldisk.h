#pragma once

// For the tests of writing: a file's bytes written and read back as they are, and a full disk
// for real, a 64 KiB tmpfs mounted over a temporary folder and filled by fill(). Only root can
// mount (as in CI); elsewhere reason says why. Under Wine the tmpfs is a drive of its own that
// tools/test-windows.sh maps and names in VELMORA_FULLDISK ("T:"), and the folder is made on it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <QLockFile>

#include <memory>
#endif

class FullDisk
{
public:
    FullDisk()
#ifdef Q_OS_WIN
        : dir(qEnvironmentVariable("VELMORA_FULLDISK", QDir::tempPath()) + QStringLiteral("/velmora-XXXXXX"))
#endif
    {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0)
            reason = "a full disk needs root, to mount a small tmpfs";
        else if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", dir.path()}) != 0)
            reason = "mount -t tmpfs failed";
        else
            mounted = true;
#elif defined(Q_OS_WIN)
        if (!lock)
            reason = "a full disk needs a small drive of its own: tools/test-windows.sh maps one when run as root";
        else
            mounted = dir.isValid();
#else
        reason = "a full disk is made with a Linux tmpfs";
#endif
    }
    ~FullDisk()
    {
#ifdef Q_OS_LINUX
        if (mounted)
            QProcess::execute("umount", {"-l", dir.path()});
#endif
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

#ifdef Q_OS_WIN
    // The drive is one for every test program: one test at a time fills it. A lock its holder
    // left by crashing is taken over.
    std::unique_ptr<QLockFile> lock = [] {
        std::unique_ptr<QLockFile> held;
        if (!qEnvironmentVariableIsEmpty("VELMORA_FULLDISK")) {
            held = std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("velmora-fulldisk.lock")));
            held->lock();
        }
        return held;
    }();
#endif
    QTemporaryDir dir;
    bool mounted = false;
    QString reason;
};

inline void writeRaw(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

inline QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}
