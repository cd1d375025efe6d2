// From OK on the profile chooser to the verification screen painted, with N profiles selected,
// against the core verification of the same files alone (what velmora-report does).
//   bench_verifica_gui [N]     (default 10000; run offscreen or under Xvfb)
#include "filecontrols.h"
#include "formmain.h"
#include "formstart.h"
#include "inifile.h"
#include "messagebox.h"
#include "printerdialog.h"
#include "regole.h"
#include "report.h"
#include "sampleprofiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts its own copy and takes the element at size / 2, so with the five runs below it returns the
// third fastest; it needs at least one value.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing argument gives 10000 profiles; one that is not a number reads as 0.
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;

    // A throwaway installation: prog.ini in programma/, profili.ini above it, and the sample
    // profiles in classe/, all removed when install goes out of scope.
    QTemporaryDir install;
    QDir(install.path()).mkpath(QStringLiteral("programma"));
    QDir(install.path()).mkpath(QStringLiteral("classe"));
    const QString content = QStringLiteral(VELMORA_CONTENT_DIR);
    QFile::copy(content + QStringLiteral("/prog.ini"), install.filePath(QStringLiteral("programma/prog.ini")));
    QFile::copy(content + QStringLiteral("/profili.ini"), install.filePath(QStringLiteral("profili.ini")));
    const QString classe = install.filePath(QStringLiteral("classe"));
    const QStringList files = writeSampleProfiles(classe, count);
    // The forms are built with programma/ as the current folder, as in an installation.
    QDir::setCurrent(install.filePath(QStringLiteral("programma")));
    MessageBox::setScripted(true);

    TfrmVelmora start;
    TfrmMain main(&start, install.filePath(QStringLiteral("programma")));
    start.setMainForm(&main);
    main.insertMode = false;
    main.showWork();
    // The folder is opened once, before the runs, so the listing of the files is not part of any
    // timed run.
    main.dirLstBoxCarica->setDirectory(classe);

    std::vector<double> gui, core;
    for (int run = 0; run < 5; ++run) {
        // Each run puts the chooser back as the user would leave it: the load group shown, every
        // file selected, row 0 current without changing the selection; processEvents lets those
        // changes settle before the clock starts.
        main.grpBoxVerifica->hide();
        main.grpBoxCarica->show();
        main.fileLstBoxCarica->selectAll();
        main.fileLstBoxCarica->setCurrentRow(0, QItemSelectionModel::Current);
        QApplication::processEvents();

        QElapsedTimer t;
        t.start();
        // The click runs the OK handler before returning, and repaint paints at once, so the time
        // covers the verification screen drawn, not only computed.
        main.bitBtnOkCarica->click();
        main.repaint();
        gui.push_back(t.nsecsElapsed() / 1e6);
        if (!main.grpBoxVerifica->isVisible())
            qFatal("the verification was not shown");

        t.restart();
        // The same paths go straight to the report reader, with no chooser and no painting, to
        // give the core's share of the time.
        const report::Gruppo g = report::caricaGruppo(files);
        const regole::Verifica v = regole::calcolaVerifica(g.accumulatori);
        core.push_back(t.nsecsElapsed() / 1e6);
        if (v.numProfili != count)
            qFatal("core read %d of %d", v.numProfili, count);
    }
    std::printf("profiles: %d\n", count);
    std::printf("OK to verification painted: %8.1f ms (median of 5)\n", median(gui));
    std::printf("core verification alone:    %8.1f ms (median of 5)\n", median(core));
    // A ratio of the two medians, not a median of per-run ratios.
    std::printf("ratio = %.2f\n", median(gui) / median(core));
    return 0;
}
