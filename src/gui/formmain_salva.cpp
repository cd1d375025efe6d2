// Saving the finished assessment as a profile file.
#include "filecontrols.h"
#include "formmain.h"
#include "inifile.h"
#include "messagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>

void TfrmMain::bitBtnFineClick()
{
    if (MessageBox::question(this, messages[6]) != MessageBox::Yes) {
        backToStart();
        return;
    }
    fileLstBox->refresh();
    grpBoxIstogramma->hide();
    grpBoxSalva->show();
    edtFileName->setText(edtNome->text() + u' ' + edtCognome->text() + QLatin1String(".sav"));
}

void TfrmMain::bitBtnOkSalvaClick()
{
    const QString name = edtFileName->text();
    const QString path = name.isEmpty() ? dirLstBox->directory() + u'/' : QDir(dirLstBox->directory()).filePath(name);
    // A profile file is never replaced silently; when it is, it holds this profile alone.
    if (QFileInfo(path).isFile() && MessageBox::question(this, messages[12]) != MessageBox::Yes)
        return;
    IniFile ini = IniFile::replacing(path);
    assessment.salvaProfilo(ini);
    if (!ini.commit()) {
        MessageBox::error(this, ini.errorString());
        return;
    }
    MessageBox::information(this, messages[8]);
    fileLstBox->refresh();
    fileLstBoxCarica->refresh();
    backToStart();
}

void TfrmMain::bitBtnCancelSalvaClick()
{
    grpBoxSalva->hide();
    grpBoxIstogramma->show();
}
