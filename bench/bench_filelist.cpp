// Listing a folder of N profiles in the chooser (directory list and file list linked, as on
// the screen), against the floor: readdir, keep the names ending in ".sav", sort them without
// regard to case, in plain C++. Medians of alternating runs; memory as the growth of VmRSS at
// the first listing.
//   bench_filelist [N]     (default 100000; run offscreen or under Xvfb)
#include "filecontrols.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include <dirent.h>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long rssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

size_t floorListing(const QByteArray &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.constData());
    while (const dirent *e = ::readdir(dir)) {
        const size_t n = std::strlen(e->d_name);
        if (e->d_name[0] != '.' && n >= 4 && ::strcasecmp(e->d_name + n - 4, ".sav") == 0)
            names.emplace_back(e->d_name, n);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const int c = ::strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    return names.size();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = 7;

    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("classe"));
    QDir().mkpath(folder);
    for (int i = 0; i < n; ++i) {
        QFile f(QStringLiteral("%1/Cognome%2 Nome.sav").arg(folder).arg((i * 7919) % n, 6, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
    }
    const QByteArray native = QFile::encodeName(folder);

    QWidget screen;
    auto *dirs = new TDirectoryListBox(&screen);
    auto *files = new TFileListBox(&screen);
    files->setGeometry(0, 110, 225, 177);
    dirs->setGeometry(0, 0, 225, 103);
    files->setMask(QStringLiteral("*.sav"));
    files->setMultiSelect(true);
    dirs->setFileListBox(files);
    screen.resize(240, 300);
    screen.show();
    QApplication::processEvents();

    std::vector<double> floorMs, listMs, refreshMs;
    long grownKiB = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const size_t found = floorListing(native);
        floorMs.push_back(t.nsecsElapsed() / 1e6);
        if (found != size_t(n))
            return 1;

        dirs->setDirectory(tmp.path());
        QApplication::processEvents();
        const long before = rssKiB();
        t.restart();
        // What a double-click on the folder does, up to the painted list.
        dirs->setDirectory(folder);
        files->repaint();
        listMs.push_back(t.nsecsElapsed() / 1e6);
        // Freed memory stays with the process: only the first listing shows what it takes.
        if (r == 0)
            grownKiB = rssKiB() - before;
        if (files->count() != n)
            return 1;

        t.restart();
        // What the save screen does on each entry and the chooser after a save.
        files->refresh();
        files->repaint();
        refreshMs.push_back(t.nsecsElapsed() / 1e6);
    }
    const double f = median(floorMs);
    std::printf("%d files, median of %d runs (%s)\n", n, runs, qPrintable(QGuiApplication::platformName()));
    std::printf("  floor: readdir + filter + case-insensitive sort   %8.1f ms\n", f);
    std::printf("  chooser: folder opened in the linked lists      %8.1f ms  (%.2fx)  +%ld KiB\n",
                median(listMs), median(listMs) / f, grownKiB);
    std::printf("  file list refreshed                              %8.1f ms  (%.2fx)\n", median(refreshMs),
                median(refreshMs) / f);
    return 0;
}
