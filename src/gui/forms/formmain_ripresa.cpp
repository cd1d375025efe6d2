// Taking up a saved profile from the class table: to correct it ("Modifica") or to observe the
// child again from the last scores ("Nuova osservazione").
#include "cartelle.h"
#include "confronto.h"
#include "filecontrols.h"
#include "formclasse.h"
#include "formmain.h"
#include "messagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>

void TfrmMain::takeUpProfile(const QByteArray &path, int modo)
{
    // Read again now: the file may have changed since the verification.
    cVelmora letto;
    const LettoreProfili::Esito esito = profileReader.carica(path, letto);
    if (esito != LettoreProfili::Valido) {
        MessageBox::warning(this, messages[11] + QLatin1String(" '") + FileReader::displayName(path) + u'\''
                                      + refusalReason(esito));
        return;
    }
    insertMode = true;
    FormShow();
    assessment = letto;
    ripresa.modo = Ripresa::Modo(modo);
    ripresa.percorso = FileReader::displayPath(path);
    for (bool &known : ripresa.punteggi)
        known = true;
    const cSoggetto &s = letto.soggetto;
    edtNome->setText(s.nome);
    edtCognome->setText(s.cognome);
    if (s.nascita.isValid()) {
        mskEdtNascita->setText(s.nascita.toString(QLatin1String(cVelmora::formatoData)));
    } else {
        edtAnni->setText(QString::number(s.anni));
        edtMesi->setText(QString::number(s.mesi));
    }
    // A new observation is made today, which FormShow has put in the date field.
    if (ripresa.modo == Ripresa::Modifica)
        mskEdtData->setText(letto.dataTesto());
    edtNome->setFocus();
}

// The name a save proposes: the file taken up for a correction, a name beside it for a new
// observation (the earlier one stays), else the child's name.
void TfrmMain::proposeFileName()
{
    if (ripresa.modo == Ripresa::Nessuna) {
        edtFileName->setText(cartelle::nomeFile(edtNome->text() + u' ' + edtCognome->text(), QStringLiteral(".sav")));
        return;
    }
    const QFileInfo taken(ripresa.percorso);
    dirLstBox->setDirectory(taken.absolutePath());
    fileLstBox->refresh();
    const QString name = ripresa.modo == Ripresa::Modifica
        ? taken.fileName()
        : QFileInfo(confronto::percorsoAccanto(taken.absolutePath(), assessment)).fileName();
    edtFileName->setText(name);
}
