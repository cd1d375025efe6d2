// The program's own start-up (application, its forms as the program makes them, start screen
// shown maximised), ended at the first paint of the start screen. Run from an installation's
// programma/ folder.
#include "application.h"
#include "forms.h"
#include "startup_common.h"
#include "widgets.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    VelmoraApplication::chooseScreenScale(argc, argv);
    VelmoraApplication app(argc, argv);
    app.setUpFontsAndLanguage();
    // The installation's folder, as the program's own folder is in an installation: elsewhere the
    // area files are missing, and the message saying so would be measured instead.
    VelmoraForms forms(QDir::currentPath());
    // The widgets that exist at the first frame, windows included: the bare program makes as many.
    const int count = int(QApplication::allWidgets().size());
    app.setIconAfterFirstPaint(&forms.start);
    // After the icon's filter, so that it sees the first paint first: the icon is set once the
    // frame is up, and the first frame is counted without it.
    FirstPaint probe(&forms.start, count);
    widgets::showMaximised(&forms.start);
    return app.exec();
}
