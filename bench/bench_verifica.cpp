// Cost of the group verification over many profile files, against reading their bytes alone and
// against reading them with QSettings.
//   bench_verifica [N]             (default 10000 profiles, written to a temporary folder)
//   bench_verifica --write DIR N   writes the N profiles into DIR and stops (bench_report.sh)
#include "filereader.h"
#include "inifile.h"
#include "profilereader.h"
#include "sampleprofiles.h"
#include "record.h"
#include "regole.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Median of several runs, in milliseconds.
double measure(const std::function<void()> &work, int runs = 7)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The floor: every file's bytes into one buffer, with nothing but the system calls a reader
// cannot avoid (open, read until the end, close).
qint64 readAllBytes(const std::vector<QByteArray> &paths)
{
    static char buffer[64 * 1024];
    qint64 total = 0;
    for (const QByteArray &path : paths) {
#ifdef Q_OS_UNIX
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            total += n;
        ::close(fd);
#else
        QFile f(FileReader::displayPath(path));
        if (f.open(QIODevice::ReadOnly)) {
            qint64 n;
            while ((n = f.read(buffer, sizeof buffer)) > 0)
                total += n;
        }
#endif
    }
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--write") {
        const int count = QString(argv[3]).toInt();
        if (!QDir().mkpath(QString::fromLocal8Bit(argv[2])) || count <= 0) {
            std::fprintf(stderr, "uso: bench_verifica --write CARTELLA N\n");
            return 2;
        }
        writeSampleProfiles(QString::fromLocal8Bit(argv[2]), count);
        return 0;
    }
    const int count = argc > 1 ? QString(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    const QStringList files = writeSampleProfiles(dir.path(), count);
    std::vector<QByteArray> paths;
    for (const QString &f : files)
        paths.push_back(FileReader::nativePath(f));

    qint64 bytes = 0;
    const auto readBytes = [&] { bytes = readAllBytes(paths); };
    int accepted = 0;
    const auto verify = [&] {
        LettoreProfili lettore;
        cVelmora gruppo;
        gruppo.azzeraStatistiche();
        accepted = 0;
        for (const QByteArray &path : paths) {
            if (lettore.carica(path, gruppo) == LettoreProfili::Valido) {
                gruppo.accumulaStatistiche();
                ++accepted;
            }
        }
        const regole::Verifica v = regole::calcolaVerifica(gruppo);
        if (v.numProfili != accepted)
            qFatal("inconsistent verification");
    };
    int settingsKeys = 0;
    const auto viaQSettings = [&] {
        settingsKeys = 0;
        for (const QString &path : files) {
            QSettings s(path, QSettings::IniFormat);
            const QStringList groups = s.childGroups();
            if (groups.isEmpty())
                continue;
            s.beginGroup(groups.first());
            for (const QString &key : s.childKeys())
                settingsKeys += s.value(key).toString().isEmpty() ? 0 : 1;
        }
    };

    readBytes(); // warm the file cache
    // Alternated, so a slower stretch of a shared machine falls on every measure alike.
    std::vector<double> ta, tb, tc;
    for (int round = 0; round < 3; ++round) {
        ta.push_back(measure(readBytes));
        tb.push_back(measure(verify));
        tc.push_back(measure(viaQSettings, 3));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double a = median(ta);
    const double b = median(tb);
    const double c = median(tc);
    if (accepted != count)
        qFatal("only %d of %d profiles accepted", accepted, count);

    std::printf("profiles: %d (%.0f bytes each)\n", count, double(bytes) / count);
    std::printf("(a) read bytes (open/read/close): %8.1f ms  %6.2f us/file\n", a, a * 1000 / count);
    std::printf("(b) verification:                 %8.1f ms  %6.2f us/file\n", b, b * 1000 / count);
    std::printf("(c) QSettings read:               %8.1f ms  %6.2f us/file\n", c, c * 1000 / count);
    std::printf("b/a = %.2f   c/b = %.2f\n", b / a, c / b);
    return 0;
}
