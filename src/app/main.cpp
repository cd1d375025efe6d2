#include "application.h"
#include "formguida.h"
#include "forms.h"
#include "istanza.h"
#include "startup.h"
#include "widgets.h"

#include <QDir>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

const char usage[] = "Uso: velmora [FILE...]\n"
                     "     velmora --guida\n"
                     "     velmora --help | --version\n"
                     "\n"
                     "Programmazione e verifica degli obiettivi didattici per i bambini di tre anni.\n"
                     "Con FILE (profili .sav) apre \"Statistiche\" nella cartella del primo file, con i\n"
                     "profili scelti e l'anteprima del primo. Se Velmora \xC3\xA8 gi\xC3\xA0 aperto, i file\n"
                     "passano a quello e non si apre un secondo programma.\n"
                     "Con --guida apre soltanto la guida per l'insegnante.\n";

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
    // The menu entry's action: the guide alone, beside a Velmora that may be open already.
    if (QCoreApplication::arguments().mid(1) == QStringList{QStringLiteral("--guida")}) {
        startup::enterProgramFolder();
        app.setUpFontsAndLanguage();
        TfrmGuida guida(QCoreApplication::applicationDirPath() + u'/');
        guida.open();
        return app.exec();
    }
    // Qt has taken its own options out by now; what is left are files.
    QStringList files;
    for (const QString &argument : QCoreApplication::arguments().mid(1)) {
        if (argument.startsWith(u'-')) {
            std::fputs(usage, stderr);
            return 2;
        }
        // Absolute, for the Velmora already running in another folder.
        files.append(QDir::current().absoluteFilePath(argument));
    }
    // A file manager opening 25 profiles, or a teacher starting the program again, reaches the
    // Velmora already running: no second window asks the first-use questions again.
    IstanzaUnica istanza(IstanzaUnica::cartellaUtente());
    bool first = istanza.prima();
    if (!first) {
        if (istanza.consegna(files))
            return 0;
        // The first did not take them: it hangs, or it has ended and this one has its lock.
        first = istanza.prima();
    }
    // The files are absolute by now, so the move into the program's own folder keeps them.
    startup::enterProgramFolder();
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
        if (first)
            forms.listenTo(istanza);
        if (!files.isEmpty())
            forms.frmMain().receiveProfiles(files);
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, VelmoraApplication::title(), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
