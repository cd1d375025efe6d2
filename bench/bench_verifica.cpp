// Cost of the group verification over many profile files, against reading their bytes alone and
// against reading them with QSettings.
//   bench_verifica [N]     (default 10000 profiles, written to a temporary folder)
#include "inifile.h"
#include "record.h"
#include "regole.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QStringList writeProfiles(const QString &dir, int count)
{
    QRandomGenerator rng(20261216);
    const QStringList nomi = {QString::fromUtf8("Nicolò"), "Anna", "Luca", QString::fromUtf8("Zoë"), "Matteo"};
    QStringList files;
    for (int n = 0; n < count; ++n) {
        cVelmora r;
        r.soggetto.impostaSoggetto(QStringLiteral("Cognome%1").arg(n), nomi.at(n % nomi.size()));
        r.soggetto.impostaEta(3, static_cast<qint16>(n % 12));
        r.impostaData(QStringLiteral("%1-11-2026").arg(1 + n % 28, 2, 10, QLatin1Char('0')));
        for (int k = 0; k < 5; ++k) {
            QStringList valori;
            for (int i = 0; i < 12; ++i)
                valori.append(QString::number(rng.bounded(31)));
            r.memorizzaValori(k, valori);
        }
        r.calcolaArea6();
        r.impostaProfilo(QString::fromUtf8("Il profilo mostra uno sviluppo in linea con l'età, con qualche "
                                           "incertezza nell'area motoria. Si consiglia di proporre attività "
                                           "di manipolazione e giochi di ascolto."));
        const QString path = dir + QStringLiteral("/profilo%1.sav").arg(n);
        IniFile ini = IniFile::replacing(path);
        r.salvaProfilo(ini);
        if (!ini.commit())
            qFatal("cannot write %s", qPrintable(path));
        files.append(path);
    }
    return files;
}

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
    const QStringList files = writeProfiles(dir.path(), count);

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
