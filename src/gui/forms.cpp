#include "forms.h"

#include "focusring.h"
#include "istanza.h"

VelmoraForms::VelmoraForms(const QString &programDir) : main(&start, programDir)
{
    start.setMainForm(&main);
    main.setPrintForm(&print);
    FocusRing::follow();
}

void VelmoraForms::listenTo(IstanzaUnica &istanza)
{
    QObject::connect(&istanza, &IstanzaUnica::fileRicevuti, &main, &TfrmMain::receiveProfiles);
    istanza.ascolta();
}
