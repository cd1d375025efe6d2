#include "application.h"
#include "forms.h"
#include "startup.h"
#include "widgets.h"

#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

const char usage[] = "Uso: velmora [FILE]\n"
                     "     velmora --help | --version\n"
                     "\n"
                     "Programmazione e verifica degli obiettivi didattici per i bambini di tre anni.\n"
                     "Con FILE (un profilo .sav) apre \"Statistiche\" nella cartella del file, con il\n"
                     "profilo scelto e la sua anteprima.\n";

// Answered before anything needs a display, so they work from a plain terminal or a script.
// Returns the exit status, or -1 when the program is to start.
int answerInformationOptions(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velmora %s\n", VELMORA_VERSION);
            return 0;
        }
    }
    return -1;
}

// Without a display Qt would abort with a long platform message; a teacher's helper needs one line.
bool displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int status = answerInformationOptions(argc, argv); status >= 0)
        return status;
    if (!displayAvailable()) {
        std::fprintf(stderr, "velmora: nessuno schermo disponibile (DISPLAY non impostato): avviare il programma "
                             "da una sessione grafica.\n");
        return 1;
    }
    // Lets the desktop match the windows with the installed menu entry, for its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.velmora.Velmora"));
    startup::chooseLook(argc, argv);
    VelmoraApplication::chooseScreenScale(argc, argv);
    VelmoraApplication app(argc, argv);
    // Qt has taken its own options out by now; what is left is at most one file.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments.first().startsWith(u'-'))) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString file = startup::enterProgramFolder(arguments.value(0));
    try {
        app.setUpFontsAndLanguage();
        VelmoraForms forms;
        TfrmVelmora &frmVelmora = forms.start;
        // exit(), not quit(): quit() would ask every window to close again, and the start screen
        // has just answered that question.
        QObject::connect(
            &frmVelmora, &TfrmVelmora::programEnded, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        app.setIconAfterFirstPaint(&frmVelmora);
        widgets::showMaximised(&frmVelmora);
        // Once the start screen is up, so that its first-use questions appear over it.
        if (!arguments.isEmpty()) {
            QTimer::singleShot(0, &forms.main, [&forms, file] { forms.main.openProfile(file); });
        }
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, VelmoraApplication::title(), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
