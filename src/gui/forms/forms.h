#pragma once

#include "formmain.h"
#include "formprint.h"
#include "formstart.h"

#include <QString>

class IstanzaUnica;

// The program's three forms, created in the program's order (start screen, main form, print
// form) and wired to each other. The program, its start-up benchmark and the GUI tests all
// start from here, so they start the same way.
struct VelmoraForms
{
    // programDir holds the area files; empty: the program's own folder.
    explicit VelmoraForms(const QString &programDir = QString());

    // The first start of the program takes the profiles later starts hand over.
    void listenTo(IstanzaUnica &istanza);

    TfrmVelmora start;
    TfrmMain main;
    TfrmPrint print;
};
