// Start-up to the first painted frame of the start screen, and peak memory, against a bare Qt
// Widgets program with as many widgets, and against the same bare program painting the start
// screen's look (its picture and faces), measured in the same run (median of several starts).
//   bench_startup [RUNS]
// The programs run on the platform QT_QPA_PLATFORM names, offscreen when it names none: a real
// X server (bench/startup_xvfb.sh) also counts what offscreen leaves out, the desktop's fonts
// and icon theme and the painting through the X server.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double ms = 0;
    long peakKb = 0;
    int widgets = 0;
};

QString platform()
{
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
    return named.isEmpty() ? QStringLiteral("offscreen") : named;
}

Run start(const QString &program, const QStringList &args, const QString &workDir)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform());
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    // The child prints its line once its first frame is painted: that moment ends the measure.
    QByteArray out;
    Run r;
    while (!out.contains('\n') && p.waitForReadyRead(60000)) {
        out += p.readAllStandardOutput();
        r.ms = t.nsecsElapsed() / 1e6;
    }
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s did not start and end cleanly", qPrintable(program));
    for (const QString &field : QString::fromLocal8Bit(out).simplified().split(u' ')) {
        if (field.startsWith(QLatin1String("peak_kb=")))
            r.peakKb = field.mid(8).toLong();
        if (field.startsWith(QLatin1String("widgets=")))
            r.widgets = field.mid(8).toInt();
    }
    return r;
}

double fastest(const std::vector<Run> &runs)
{
    double best = runs.front().ms;
    for (const Run &r : runs)
        best = std::min(best, r.ms);
    return best;
}

Run median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.ms < b.ms; });
    Run m = runs[runs.size() / 2];
    std::vector<long> peaks;
    for (const Run &r : runs)
        peaks.push_back(r.peakKb);
    std::sort(peaks.begin(), peaks.end());
    m.peakKb = peaks[peaks.size() / 2];
    return m;
}

bool copy(const QString &from, const QString &to)
{
    return QFile::copy(from, to);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(1, argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11);
    const QString binDir = QCoreApplication::applicationDirPath();

    // A small installation: the catalogue and the area files in programma/, the rest above it.
    // Every area file: with one missing the program opens with a message about it, and that
    // message would be measured instead of the start screen.
    QTemporaryDir install;
    QDir(install.path()).mkpath(QStringLiteral("programma"));
    const QString content = QStringLiteral(VELMORA_CONTENT_DIR);
    QStringList programFiles = QDir(content).entryList({QStringLiteral("area*.ini")}, QDir::Files);
    programFiles.append(QStringLiteral("prog.ini"));
    for (const QString &name : programFiles)
        copy(content + u'/' + name, install.filePath(QStringLiteral("programma/") + name));
    copy(content + QStringLiteral("/profili.ini"), install.filePath(QStringLiteral("profili.ini")));
    copy(content + QStringLiteral("/help.bmp"), install.filePath(QStringLiteral("help.bmp")));
    const QString workDir = install.filePath(QStringLiteral("programma"));

    const QString velmora = binDir + QStringLiteral("/startup_velmora");
    const QString bare = binDir + QStringLiteral("/startup_bare");
    const Run probe = start(velmora, {}, workDir); // warm the caches, learn the widget count
    const QStringList bareArgs{QString::number(probe.widgets)};
    const QStringList lookArgs{QString::number(probe.widgets), content + QStringLiteral("/pictures/titolo.bmp")};
    start(bare, bareArgs, workDir);
    start(bare, lookArgs, workDir);

    std::vector<Run> v, b, l;
    for (int i = 0; i < runs; ++i) {
        v.push_back(start(velmora, {}, workDir));
        b.push_back(start(bare, bareArgs, workDir));
        l.push_back(start(bare, lookArgs, workDir));
    }
    const Run mv = median(v);
    const Run mb = median(b);
    const Run ml = median(l);
    std::printf("platform: %s, widgets: %d, runs: %d (alternated)\n", qPrintable(platform()), probe.widgets, runs);
    std::printf("velmora:          %7.1f ms to first paint, peak %ld kB\n", mv.ms, mv.peakKb);
    std::printf("bare:             %7.1f ms to first paint, peak %ld kB\n", mb.ms, mb.peakKb);
    std::printf("bare, start look: %7.1f ms to first paint, peak %ld kB\n", ml.ms, ml.peakKb);
    std::printf("fastest: velmora %.1f ms, bare %.1f ms, bare with the start look %.1f ms\n", fastest(v), fastest(b),
                fastest(l));
    // Each velmora start against the bare start right after it: a slower stretch of a shared
    // machine falls on both alike.
    std::vector<double> pairs;
    for (int i = 0; i < runs; ++i)
        pairs.push_back(v[size_t(i)].ms / b[size_t(i)].ms);
    std::sort(pairs.begin(), pairs.end());
    std::printf("time ratio = %.2f (medians), %.2f (median of pairs), %.2f (fastest)   memory ratio = %.2f\n",
                mv.ms / mb.ms, pairs[pairs.size() / 2], fastest(v) / fastest(b), double(mv.peakKb) / mb.peakKb);
    std::printf("against the start look: time ratio = %.2f (medians), %.2f (fastest)   memory ratio = %.2f\n",
                mv.ms / ml.ms, fastest(v) / fastest(l), double(mv.peakKb) / ml.peakKb);
    return 0;
}
