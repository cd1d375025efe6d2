#include "forms.h"

#include "focusring.h"
#include "istanza.h"
#include "readerbridge.h"
#include "readerscale.h"
#include "windowrole.h"

#include <QGuiApplication>

VelmoraForms::VelmoraForms(const QString &programDir) : main(&start, programDir)
{
    start.setMainForm(&main);
    main.setPrintForm(&print);
    FocusRing::follow();
    for (QWidget *form : {static_cast<QWidget *>(&start), static_cast<QWidget *>(&main), static_cast<QWidget *>(&print)})
        windowrole::markAsFrame(form);
    // After every other answer for the forms' controls: it wraps them all.
    readerbridge::install(readerscale::missingFactor(qApp->devicePixelRatio()));
}

void VelmoraForms::listenTo(IstanzaUnica &istanza)
{
    QObject::connect(&istanza, &IstanzaUnica::fileRicevuti, &main, &TfrmMain::receiveProfiles);
    istanza.ascolta();
}
