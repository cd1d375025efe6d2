// Moving on from an area result: the next area, or the end of the assessment with the derived
// sixth area, the overall profile and the histogram screen.
#include "formmain.h"
#include "graphsv3.h"
#include "inifile.h"
#include "regole.h"
#include "widgets.h"

#include <QGroupBox>
#include <QLineEdit>

void TfrmMain::bitBtnProseguiClick()
{
    // Areas with index 0 to 4 are scored on screen. For example, with currentArea 3 the next area
    // (file 5) is loaded, while with currentArea 4 Prosegui ends the assessment.
    if (currentArea + 1 <= 4) {
        content::Area area;
        // If the next area cannot be read, currentArea and the result screen stay as they are.
        if (!readArea(currentArea + 1, area))
            return;
        ++currentArea;
        for (QLineEdit *e : edtVoci)
            e->clear();
        grpBoxDati->show();
        grpBoxStatistiche->hide();
        setScoringCaption();
        loadArea(area);
        return;
    }
    completeAssessment();
}

void TfrmMain::completeAssessment()
{
    currentArea = 0;
    memoProfiloEnd->clear();
    // The sixth area is derived first, because the keys below read the whole assessment and the
    // charts fill all numAree areas, including it.
    assessment.calcolaArea6();

    const regole::ChiaviGenerale chiavi = regole::chiaviGenerale(assessment);
    const IniSection generale = IniFile(content::percorsoProfili(appDir)).readSection(u"generale");
    const QString profilo = regole::componiProfilo(chiavi, generale);
    widgets::setFirstLine(memoProfiloEnd, profilo);
    // The same composed text is both shown and stored in the assessment.
    assessment.impostaProfilo(profilo);

    // Each small chart takes its own area's item scores, one point per row: point j + 1 is item j.
    for (int j = 0; j < numRighe; ++j) {
        for (int k = 0; k < cVelmora::numAree; ++k) {
            const int v = assessment.aree[k].valori[j];
            graphIstoArea[k]->setThisPoint(static_cast<short>(j + 1));
            graphIstoArea[k]->setGraphData(float(v));
            graphIstoArea[k]->setLabelText(QString::number(v));
        }
    }
    // The histogram has one bar for each area, at that area's mean.
    for (int k = 0; k < cVelmora::numAree; ++k) {
        graphIstogramma->setThisPoint(static_cast<short>(k + 1));
        graphIstogramma->setGraphData(float(assessment.aree[k].media));
    }
    // The drawing mode is set only after every point has its data.
    graphIstogramma->setDrawMode(2);
    for (TGraph *g : graphIstoArea)
        g->setDrawMode(2);
    grpBoxStatistiche->hide();
    grpBoxIstogramma->show();
}
