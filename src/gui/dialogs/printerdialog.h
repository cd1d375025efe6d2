#pragma once

class QPrinter;
class QWidget;

// The platform's printer setup dialog, behind a switch that tests can script like the
// message boxes.
class PrinterDialog
{
public:
    // Shows the dialog on printer; true when the user confirmed a choice.
    static bool exec(QPrinter *printer, QWidget *parent);

    static void setScripted(bool scripted, bool accept = false);
    static int timesShown();
};
