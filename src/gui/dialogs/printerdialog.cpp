#include "printerdialog.h"

#include <QComboBox>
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
    // A screen reader names a choice list by its caption ("Nome:") and, with Qt on Linux, never
    // says what is chosen: the choice is its description too.
    for (QComboBox *choice : dialog.findChildren<QComboBox *>()) {
        choice->setAccessibleDescription(choice->currentText());
        QObject::connect(choice, &QComboBox::currentTextChanged, choice,
                         [choice](const QString &text) { choice->setAccessibleDescription(text); });
    }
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
