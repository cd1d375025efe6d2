// Saving the finished assessment as a profile file.
#include "cartelle.h"
#include "catalogo.h"
#include "confronto.h"
#include "filecontrols.h"
#include "formmain.h"
#include "inifile.h"
#include "messagebox.h"
#include "profilereader.h"
#include "safewrite.h"
#include "writeerror.h"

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
    proposeFileName();
    warnOfTemporaryFolder(dirLstBox);
}

void TfrmMain::bitBtnOkSalvaClick()
{
    if (!LettoreProfili::rileggibile(assessment)) {
        MessageBox::error(this, catalogo::profiloNonSalvato(assessment, appDir));
        return;
    }
    // A blank typed after ".sav" is easy to miss, and the file would never be listed.
    const QString name = edtFileName->text().trimmed();
    const QString path = name.isEmpty() ? dirLstBox->directory() + u'/' : QDir(dirLstBox->directory()).filePath(name);
    IniFile ini = IniFile::replacing(path);
    assessment.salvaProfilo(ini);
    if (!writeProfile(path, ini.toData()))
        return;
    cartelle::ricorda(cartelle::Salva, dirLstBox->directory());
    MessageBox::information(this, messages[8]);
    // Hidden first: each list then reads the folder once, when it is next shown.
    backToStart();
    fileLstBox->refresh();
    fileLstBoxCarica->refresh();
}

bool TfrmMain::writeProfile(QString path, const QByteArray &data)
{
    // A profile file is never replaced silently; the question names what would be lost, so that
    // another child's profile or an earlier assessment is not overwritten by mistake.
    bool beside = false;
    bool replace = QFileInfo(path).isFile();
    if (replace && !askToReplace(path, beside))
        return false;
    replace = replace && !beside;
    // Another Velmora (a colleague's, on a shared folder) may take a new name between the
    // question and the write: the name is taken only while it is free. Salva accanto then goes
    // on to the next number; a name the teacher typed is asked about, now that a file holds it.
    constexpr int attempts = 100;
    safewrite::Error error = safewrite::Error::None;
    for (int n = 1;; ++n) {
        if (replace ? safewrite::writeFile(path, data, &error) : safewrite::writeNewFile(path, data, &error))
            return true;
        if (error != safewrite::Error::Exists || n == attempts)
            break;
        if (beside) {
            path = confronto::percorsoAccanto(QFileInfo(path).absolutePath(), assessment);
        } else if (QFileInfo(path).isFile()) {
            if (!askToReplace(path, beside))
                return false;
            replace = !beside;
        } else {
            // A folder or a link holds the name: nothing a profile may take the place of.
            error = safewrite::Error::NotRegular;
            break;
        }
    }
    MessageBox::error(this, writeErrorText(messages[17], path, error));
    return false;
}

// Whether to write over the existing file at path; path becomes a new name beside it (and beside
// true) when the file holds an earlier assessment of the same child and the teacher keeps both.
bool TfrmMain::askToReplace(QString &path, bool &beside)
{
    beside = false;
    // Read into a record of its own, never into the one being saved. Return never replaces: it
    // answers No, or "Salva accanto" where that keeps both.
    cVelmora found;
    if (profileReader.carica(path, found) != LettoreProfili::Valido)
        return MessageBox::question(this, messages[12] + u'\n' + messages[16], MessageBox::No) == MessageBox::Yes;
    const QString question = messages[12] + u'\n' + found.nomeCompleto() + QLatin1String(", ") + found.dataTesto();
    if (!confronto::stessoBambino(found.soggetto, assessment.soggetto))
        return MessageBox::question(this, question, MessageBox::No) == MessageBox::Yes;
    switch (MessageBox::questionWithAlternative(this, question + u'\n' + messages[15], salvaAccantoText,
                                                MessageBox::Alternative)) {
    case MessageBox::Yes:
        return true;
    case MessageBox::Alternative:
        path = confronto::percorsoAccanto(QFileInfo(path).absolutePath(), assessment);
        beside = true;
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
