// The identity screen: the child's names, age and the date of the assessment.
#include "formmain.h"
#include "formstart.h"
#include "messagebox.h"
#include "widgets.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// Shared by the years, months and score fields: a typed character that is neither a digit nor
// backspace never reaches the field. Pasted text is not filtered here; the change handlers see it.
bool TfrmMain::edtKeyPress(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.isEmpty() || event->key() == Qt::Key_Backspace)
        return false;
    const QChar c = typed.front();
    return c.isPrint() && !(c >= u'0' && c <= u'9');
}

void TfrmMain::edtAnniChange()
{
    const QString text = edtAnni->text();
    if (text.isEmpty() || text == QLatin1String("3"))
        return;
    MessageBox::warning(this, messages[3]);
    edtAnni->clear();
}

void TfrmMain::edtMesiChange()
{
    const QString text = edtMesi->text();
    if (text.isEmpty())
        return;
    // Typed text is digits only; pasted text that is not a month from 0 to 11 is treated like 12.
    bool ok = false;
    const int mesi = text.toInt(&ok);
    if (ok && mesi >= 0 && mesi < 12 && text.front().isDigit())
        return;
    MessageBox::warning(this, messages[4]);
    edtMesi->clear();
}

// The date as the field shows it, with a blank for each position not typed.
QString TfrmMain::dateText() const
{
    return mskEdtData->displayText().replace(u'_', u' ');
}

void TfrmMain::bitBtnOkClick()
{
    for (QLineEdit *e : {edtNome, edtCognome, edtAnni, edtMesi}) {
        if (e->text().isEmpty()) {
            MessageBox::warning(this, messages[1]);
            e->setFocus(); // the keyboard goes where the entry is missing
            return;
        }
    }
    assessment.soggetto.impostaSoggetto(edtCognome->text(), edtNome->text());
    assessment.soggetto.impostaEta(static_cast<qint16>(edtAnni->text().toInt()),
                                   static_cast<qint16>(edtMesi->text().toInt()));
    const QString data = dateText();
    if (!assessment.impostaData(data)) {
        MessageBox::error(this, u'\'' + data + QLatin1String("' ")
                                    + (cVelmora::dataFuoriLimiti(data) ? dataFuoriLimitiText : messages[9]));
        mskEdtData->setFocus();
        return;
    }
    content::Area area;
    if (!readArea(0, area))
        return;

    widgets::setFirstLine(memoData, lblDataText + QLatin1String(": ") + data);
    widgets::setFirstLine(memoEta, lblEtaText + QLatin1String(": ") + lblAnniText + u' ' + edtAnni->text()
                                       + QLatin1String(", ") + lblMesiText + u' ' + edtMesi->text());
    widgets::setFirstLine(memoIstoData, memoData->toPlainText());
    widgets::setFirstLine(memoIstoEta, memoEta->toPlainText());
    pnlIstogramma->setText(pnlIstogrammaText + u' ' + assessment.nomeCompleto());
    setScoringCaption();
    grpBoxAlunno->hide();
    grpBoxDati->show();
    currentArea = 0;
    loadArea(area);
}

void TfrmMain::bitBtnCancelClick()
{
    backToStart();
}
