/*
 * Builds the program's forms: the start screen and the print form exist from construction, while
 * the main form is made on the first frmMain call, given the start screen and attached to the
 * print form. listenTo hands the profile paths received from a later start to the main form,
 * building it if needed.
 */
#include "forms.h"

#include "focusring.h"
#include "istanza.h"
#include "readerbridge.h"
#include "readerscale.h"
#include "windowrole.h"

#include <QGuiApplication>

VelmoraForms::VelmoraForms(const QString &programDir) : programDir(programDir)
{
    start.setMainForm([this] { return &frmMain(); }, programDir);
    FocusRing::follow();
    for (QWidget *form : {static_cast<QWidget *>(&start), static_cast<QWidget *>(&print)})
        windowrole::markAsFrame(form);
    // After every other answer for the forms' controls: it wraps them all.
    readerbridge::install(readerscale::missingFactor(qApp->devicePixelRatio()));
}

VelmoraForms::~VelmoraForms() = default;

TfrmMain &VelmoraForms::frmMain()
{
    if (!mainForm) {
        mainForm = std::make_unique<TfrmMain>(&start, programDir);
        mainForm->setPrintForm(&print);
        windowrole::markAsFrame(mainForm.get());
    }
    return *mainForm;
}

void VelmoraForms::listenTo(IstanzaUnica &istanza)
{
    QObject::connect(&istanza, &IstanzaUnica::fileRicevuti, &start,
                     [this](const QStringList &paths) { frmMain().receiveProfiles(paths); });
    istanza.ascolta();
}
