// The help of an item, shown over the scoring grid while its help button is held.
#include "formmain.h"
#include "widgets.h"

#include <QFrame>
#include <QLineEdit>

void TfrmMain::spdBtnHelpMouseDown(int row)
{
    const QString path = content::percorsoArea(appDir, currentArea + 1);
    const QString aiuto = content::testoAiuto(content::aiutoVoce(path, edtVoci[row]->text()));
    if (!aiuto.isEmpty())
        memoHelp->appendLine(aiuto);
    pnlHelp->show();
}

void TfrmMain::spdBtnHelpMouseUp()
{
    memoHelp->clear();
    pnlHelp->hide();
}
