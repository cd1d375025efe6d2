// The profile chooser of statistics mode, with the preview of the profile last clicked.
#include "filecontrols.h"
#include "formmain.h"
#include "profilereader.h"
#include "messagebox.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

void TfrmMain::chkBoxPreviewClick()
{
    // Checked, the box widens from 242 to 586 pixels so that the preview group (x 272, 307 wide,
    // so ending at 579) and the info memo under it fall inside it; unchecked, the box is cut back
    // to 242 and they lie outside it. FormResize is called once the box has its new width.
    grpBoxCarica->resize(chkBoxPreview->isChecked() ? 586 : 242, grpBoxCarica->height());
    FormResize();
}

void TfrmMain::fileLstBoxCaricaClick()
{
    // An empty name means no file is under the click, and nothing is read.
    const QByteArray path = fileLstBoxCarica->nativeFileName();
    if (!path.isEmpty())
        showPreview(path);
}

void TfrmMain::showPreview(const QByteArray &path)
{
    // The profile is read into the assessment itself. When it is refused, the preview labels keep
    // whatever they showed before.
    const LettoreProfili::Esito esito = profileReader.carica(path, assessment);
    if (esito != LettoreProfili::Valido) {
        MessageBox::warning(this, messages[11] + QLatin1String(" '")
                                      + QDir::toNativeSeparators(FileReader::displayPath(path)) + u'\''
                                      + refusalReason(esito));
        return;
    }
    const cSoggetto &s = assessment.soggetto;
    lblPreviewNome->setText(assessment.nomeCompleto());
    lblPreviewEta->setText(ageLine(assessment, QString::number(s.anni), QString::number(s.mesi)));
    lblPreviewData->setText(lblDataText + QLatin1String(": ") + assessment.dataTesto());
    for (int k = 0; k < cVelmora::numAree; ++k)
        lblPreviewMediaArea[k]->setText(QString::number(assessment.aree[k].media));
    memoPreviewProfilo->setPlainText(assessment.profilo);
}

QString TfrmMain::refusalReason(LettoreProfili::Esito esito) const
{
    // Only a date out of range adds a second line after the file name; every other refusal shows
    // the name alone.
    return esito == LettoreProfili::DataFuoriLimiti ? u'\n' + profiloFuoriLimitiText : QString();
}

void TfrmMain::bitBtnCancelCaricaClick()
{
    backToStart();
}
