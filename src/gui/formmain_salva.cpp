// Saving the finished assessment as a profile file.
#include "cartelle.h"
#include "filecontrols.h"
#include "formmain.h"
#include "inifile.h"
#include "messagebox.h"
#include "profilereader.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// Whose profile an existing file holds, "Cognome Nome, gg-mm-aaaa"; empty when it is no readable
// profile. Read into a record of its own, never into the one being saved.
QString profileIn(LettoreProfili &reader, const QString &path)
{
    cVelmora found;
    if (reader.carica(path, found) != LettoreProfili::Valido)
        return QString();
    return found.nomeCompleto() + QLatin1String(", ") + found.dataTesto();
}

} // namespace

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
    // A blank typed after ".sav" is easy to miss, and the file would never be listed.
    const QString name = edtFileName->text().trimmed();
    const QString path = name.isEmpty() ? dirLstBox->directory() + u'/' : QDir(dirLstBox->directory()).filePath(name);
    // A profile file is never replaced silently; the question names what would be lost, so that
    // another child's profile or an earlier assessment is not overwritten by mistake.
    if (QFileInfo(path).isFile()) {
        const QString found = profileIn(profileReader, path);
        const QString question = messages[12] + u'\n' + (found.isEmpty() ? messages[16] : found);
        if (MessageBox::question(this, question) != MessageBox::Yes)
            return;
    }
    IniFile ini = IniFile::replacing(path);
    assessment.salvaProfilo(ini);
    if (!ini.commit()) {
        MessageBox::error(this, messages[15] + QLatin1String(" '") + QDir::toNativeSeparators(path) + u'\'');
        return;
    }
    cartelle::ricorda(cartelle::Salva, dirLstBox->directory());
    MessageBox::information(this, messages[8]);
    // Hidden first: each list then reads the folder once, when it is next shown.
    backToStart();
    fileLstBox->refresh();
    fileLstBoxCarica->refresh();
}

void TfrmMain::bitBtnCancelSalvaClick()
{
    grpBoxSalva->hide();
    grpBoxIstogramma->show();
}
