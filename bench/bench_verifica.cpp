// Cost of the group verification over many profile files, against reading their bytes alone and
// against reading them with QSettings.
//   bench_verifica [N]     (default 10000 profiles, written to a temporary folder)
#include "inifile.h"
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    const QStringList files = writeSampleProfiles(dir.path(), count);

    qint64 bytes = 0;
    const auto readBytes = [&] {
        bytes = 0;
        for (const QString &path : files) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll().size();
        }
    };
    int accepted = 0;
    const auto verify = [&] {
        cVelmora gruppo;
        gruppo.azzeraStatistiche();
        accepted = 0;
        for (const QString &path : files) {
            const IniFile ini(path);
            if (gruppo.caricaProfilo(&ini)) {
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
    const double a = measure(readBytes);
    const double b = measure(verify);
    const double c = measure(viaQSettings);
    if (accepted != count)
        qFatal("only %d of %d profiles accepted", accepted, count);

    std::printf("profiles: %d (%.0f bytes each)\n", count, double(bytes) / count);
    std::printf("(a) read bytes:        %8.1f ms  %6.2f us/file\n", a, a * 1000 / count);
    std::printf("(b) verification:      %8.1f ms  %6.2f us/file\n", b, b * 1000 / count);
    std::printf("(c) QSettings read:    %8.1f ms  %6.2f us/file\n", c, c * 1000 / count);
    std::printf("b/a = %.2f   c/b = %.2f\n", b / a, c / b);
    return 0;
}
