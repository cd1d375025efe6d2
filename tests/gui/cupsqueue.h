#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// A print queue of its own: a CUPS server started for the test in a temporary folder, with one
// CUPS-PDF printer whose PDF files land in that folder. The test's process talks to this server
// only (CUPS_SERVER), so the system's printers and other programs are left alone. It needs root,
// as CUPS-PDF does; `reason` says why there is no queue when `ready` is false.
class CupsQueue
{
public:
    static constexpr const char *ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
    static constexpr const char *backend = "/usr/lib/cups/backend/cups-pdf";

    CupsQueue()
    {
#ifdef Q_OS_UNIX
        if (geteuid() != 0) {
            reason = QStringLiteral("a CUPS-PDF queue needs root");
            return;
        }
#else
        reason = QStringLiteral("CUPS is a Unix print system");
        return;
#endif
        const QString cupsd = program("cupsd");
        const QString lpadmin = program("lpadmin");
        if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFile::exists(ppd) || !QFile::exists(backend)) {
            reason = QStringLiteral("cups and printer-driver-cups-pdf are needed for a real print queue");
            return;
        }
        name = QStringLiteral("velmora-prova-%1").arg(QCoreApplication::applicationPid());
        const QString d = dir.path();
        for (const char *sub : {"conf", "spool", "cache", "state", "log", "tmp", "pdf"})
            QDir(d).mkpath(QLatin1String(sub));
        // The filters run as lp, and must reach the spool and temporary folders.
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                     | QFileDevice::ExeGroup);
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("1777"), d + QStringLiteral("/tmp")});
        socket = d + QStringLiteral("/cups.sock");
        write(d + QStringLiteral("/conf/cupsd.conf"), "Listen " + socket.toUtf8()
                                                           + "\nLogLevel info\nPreserveJobFiles Yes\n<Location />\n  Order allow,deny\n"
                                                             "  Allow all\n</Location>\n");
        QByteArray files;
        const QByteArray base = d.toUtf8();
        files += "ServerRoot " + base + "/conf\nRequestRoot " + base + "/spool\nCacheDir " + base + "/cache\n";
        files += "StateDir " + base + "/state\nTempDir " + base + "/tmp\nPrintcap " + base + "/printcap\n";
        files += "ErrorLog " + base + "/log/error_log\nAccessLog " + base + "/log/access_log\n";
        files += "PageLog " + base + "/log/page_log\nSystemGroup root\n";
        write(d + QStringLiteral("/conf/cups-files.conf"), files);
        // CUPS-PDF reads a queue's own settings from the system's CUPS folder only.
        pdfConf = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(name);
        write(pdfConf, "Out " + base + "/pdf\nAnonDirName " + base + "/pdf\nLog " + base + "/log\n");

        server.setProgram(cupsd);
        server.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/conf/cupsd.conf"),
                             QStringLiteral("-s"), d + QStringLiteral("/conf/cups-files.conf")});
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start();
        server.waitForStarted();
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(socket) && waited.elapsed() < 10000 && server.state() == QProcess::Running)
            QTest::qWait(50);
        if (!QFile::exists(socket)) {
            reason = QStringLiteral("cupsd did not start: ") + log();
            return;
        }
        qputenv("CUPS_SERVER", socket.toUtf8());
        // The device's name picks CUPS-PDF's settings for this queue.
        if (run(lpadmin, {"-p", name, "-v", "cups-pdf:/" + name, "-P", ppd, "-E"}) != 0) {
            reason = QStringLiteral("lpadmin could not add the queue: ") + log();
            return;
        }
        ready = true;
    }

    ~CupsQueue()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000))
                server.kill();
        }
        if (!pdfConf.isEmpty())
            QFile::remove(pdfConf);
    }

    // The PDF file CUPS-PDF made of the one job sent to the queue, once the queue is empty again;
    // empty after a minute without it.
    QString waitForPdf()
    {
        const QString lpstat = program("lpstat");
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            const QStringList made = QDir(dir.filePath(QStringLiteral("pdf"))).entryList({QStringLiteral("*.pdf")});
            QProcess jobs;
            jobs.start(lpstat, {QStringLiteral("-o"), name});
            jobs.waitForFinished();
            if (!made.isEmpty() && jobs.readAllStandardOutput().trimmed().isEmpty())
                return dir.filePath(QStringLiteral("pdf/") + made.first());
            QTest::qWait(200);
        }
        return QString();
    }

    // The document of the last job as the program handed it to the queue.
    QString spooledDocument() const
    {
        const QDir spool(dir.filePath(QStringLiteral("spool")));
        const QStringList documents = spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name);
        return documents.isEmpty() ? QString() : spool.filePath(documents.last());
    }

    // The last lines the server and CUPS-PDF logged, to say why a job did not come out.
    QString log() const
    {
        QString out;
        for (const QString &file : QDir(dir.filePath(QStringLiteral("log"))).entryList(QDir::Files)) {
            QFile f(dir.filePath(QStringLiteral("log/") + file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
            out += file + QStringLiteral(":\n") + lines.mid(qMax(0, int(lines.size()) - 15)).join(u'\n') + u'\n';
        }
        return out;
    }

    bool ready = false;
    QString reason;
    QString name;

private:
    static QString program(const char *name)
    {
        return QStandardPaths::findExecutable(QLatin1String(name),
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                               QStringLiteral("/sbin"), QStringLiteral("/bin")});
    }

    static int run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(program, arguments);
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static void write(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    }

    QTemporaryDir dir;
    QString socket;
    QString pdfConf;
    QProcess server;
};
