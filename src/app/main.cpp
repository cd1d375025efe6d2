#include "application.h"
#include "forms.h"
#include "widgets.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace {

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
    if (!displayAvailable()) {
        std::fprintf(stderr, "velmora: nessuno schermo disponibile (DISPLAY non impostato): avviare il programma "
                             "da una sessione grafica.\n");
        return 1;
    }
    VelmoraApplication app(argc, argv);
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
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, VelmoraApplication::title(), QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
