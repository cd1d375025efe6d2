#pragma once

#include "formmain.h"
#include "formprint.h"
#include "formstart.h"

#include <QString>

#include <memory>

class IstanzaUnica;

// The program's three forms, wired to each other: the start screen and the print form at once,
// the main form at its first use (the start screen shows alone, and a teacher who only looks at
// it should not wait for every work screen). The program, its start-up benchmark and the GUI
// tests all start from here, so they start the same way.
struct VelmoraForms
{
    // programDir holds the area files; empty: the program's own folder.
    explicit VelmoraForms(const QString &programDir = QString());
    ~VelmoraForms();

    // The first start of the program takes the profiles later starts hand over.
    void listenTo(IstanzaUnica &istanza);

    // Built and wired at the first call. Not called main(): on Windows Qt's entry point makes
    // every "main" of the program's main.cpp a qMain.
    TfrmMain &frmMain();
    bool frmMainBuilt() const { return mainForm != nullptr; }

    TfrmVelmora start;
    TfrmPrint print;

private:
    QString programDir;
    // Last: it goes before the forms it points to.
    std::unique_ptr<TfrmMain> mainForm;
};
