/*
 * Shows the print dialog, or in scripted mode returns a fixed answer without showing anything. A
 * single shared state counts every call either way, and setScripted resets that count.
 */
#include "printerdialog.h"

#include <QPrintDialog>

namespace {

struct Script
{
    bool active = false;
    bool accept = false;
    int shown = 0;
};

Script &script()
{
    static Script s;
    return s;
}

} // namespace

bool PrinterDialog::exec(QPrinter *printer, QWidget *parent)
{
    Script &s = script();
    ++s.shown;
    if (s.active)
        return s.accept;
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrinterDialog::setScripted(bool scripted, bool accept)
{
    script() = Script{scripted, accept, 0};
}

int PrinterDialog::timesShown()
{
    return script().shown;
}
