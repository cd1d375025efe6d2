// The program's own start-up (application, three forms, start screen shown maximised), ended at
// the first paint of the start screen. Run from an installation's programma/ folder.
#include "application.h"
#include "formmain.h"
#include "formprint.h"
#include "formstart.h"
#include "startup_common.h"
#include "widgets.h"

int main(int argc, char *argv[])
{
    VelmoraApplication app(argc, argv);
    app.setUpFontsAndLanguage();
    TfrmVelmora frmVelmora;
    TfrmMain frmMain(&frmVelmora);
    TfrmPrint frmPrint;
    frmVelmora.setMainForm(&frmMain);
    const int count = frmVelmora.findChildren<QWidget *>().size() + frmMain.findChildren<QWidget *>().size()
        + frmPrint.findChildren<QWidget *>().size() + 3;
    FirstPaint probe(&frmVelmora, count);
    app.setIconAfterFirstPaint(&frmVelmora);
    widgets::showMaximised(&frmVelmora);
    return app.exec();
}
