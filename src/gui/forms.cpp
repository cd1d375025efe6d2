#include "forms.h"

#include "focusring.h"

VelmoraForms::VelmoraForms(const QString &programDir) : main(&start, programDir)
{
    start.setMainForm(&main);
    main.setPrintForm(&print);
    FocusRing::follow();
}
