// Saving the finished assessment as a profile file.
#include "cartelle.h"
#include "confronto.h"
#include "filecontrols.h"
#include "formmain.h"
#include "inifile.h"
#include "messagebox.h"
#include "profilereader.h"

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
    edtFileName->setText(cartelle::nomeFile(edtNome->text() + u' ' + edtCognome->text(), QStringLiteral(".sav")));
}

void TfrmMain::bitBtnOkSalvaClick()
{
    // A blank typed after ".sav" is easy to miss, and the file would never be listed.
    const QString name = edtFileName->text().trimmed();
    QString path = name.isEmpty() ? dirLstBox->directory() + u'/' : QDir(dirLstBox->directory()).filePath(name);
    // A profile file is never replaced silently; the question names what would be lost, so that
    // another child's profile or an earlier assessment is not overwritten by mistake.
    if (QFileInfo(path).isFile() && !askToReplace(path))
        return;
    IniFile ini = IniFile::replacing(path);
    assessment.salvaProfilo(ini);
    if (!ini.commit()) {
        MessageBox::error(this, messages[17] + QLatin1String(" '") + QDir::toNativeSeparators(path) + u'\'');
        return;
    }
    cartelle::ricorda(cartelle::Salva, dirLstBox->directory());
    MessageBox::information(this, messages[8]);
    // Hidden first: each list then reads the folder once, when it is next shown.
    backToStart();
    fileLstBox->refresh();
    fileLstBoxCarica->refresh();
}

// Whether to write over the existing file at path; path becomes a new name beside it when the
// file holds an earlier assessment of the same child and the teacher keeps both.
bool TfrmMain::askToReplace(QString &path)
{
    // Read into a record of its own, never into the one being saved.
    cVelmora found;
    if (profileReader.carica(path, found) != LettoreProfili::Valido)
        return MessageBox::question(this, messages[12] + u'\n' + messages[16]) == MessageBox::Yes;
    const QString question = messages[12] + u'\n' + found.nomeCompleto() + QLatin1String(", ") + found.dataTesto();
    if (!confronto::stessoBambino(found.soggetto, assessment.soggetto))
        return MessageBox::question(this, question) == MessageBox::Yes;
    switch (MessageBox::questionWithAlternative(this, question + u'\n' + messages[15], salvaAccantoText)) {
    case MessageBox::Yes:
        return true;
    case MessageBox::Alternative:
        path = confronto::percorsoAccanto(QFileInfo(path).absolutePath(), assessment);
        return true;
    default:
        return false;
    }
}

void TfrmMain::bitBtnCancelSalvaClick()
{
    grpBoxSalva->hide();
    grpBoxIstogramma->show();
}
